#pragma once
// The text of a prize amount in dollars: a whole amount without decimals ("25"), any other with two ("2.50"), no
// thousands separator, and the dollar sign at three quarters of the digits' size.

#include <optional>
#include <string>

namespace TivSuperTournament {

struct GildburstPrizeFormat {
    static std::string FormatAmount(double amount);
    static std::string FormatAmount(float amount);
    // A text that is no number comes back as it is.
    static std::string FormatAmount(const std::string& amount);
    // An amount as a pool or a record writes it, read the same way whatever the machine's language: an optional
    // sign and dollar sign, digits that commas may group by thousands ("1,000"), and a point before any decimals,
    // with nothing else but spaces around it. Nothing for any other text.
    static std::optional<double> ParseAmount(const std::string& amount);
    static std::string PrizeText(double amount) { return Prefix() + FormatAmount(amount); }
    static std::string PrizeText(float amount) { return Prefix() + FormatAmount(amount); }
    static std::string PrizeText(const std::string& amount) { return Prefix() + FormatAmount(amount); }

private:
    static std::string Prefix() { return "<size=75%>$</size>"; }
};

}  // namespace TivSuperTournament
