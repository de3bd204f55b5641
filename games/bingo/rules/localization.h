#pragma once
// The interface's texts in every locale it ships, looked up by key. The locale is chosen by code ("en", "es") and
// kept by the caller in the per-game storage; a stored code that has no table reads as English, so a bad stored
// value never leaves every text showing its key.

#include <map>
#include <string>
#include <vector>

namespace Tivra3PrimeLoteria {

class LocalizationService {
public:
    static constexpr const char* kLastLocaleCodeUsed = "LastLocaleCodeUsed";
    static constexpr const char* kDefaultCode = "en";

    // The shipped tables.
    LocalizationService();
    explicit LocalizationService(std::map<std::string, std::map<std::string, std::string>> tables);

    // Starts on the stored code; one without a table, or an empty one, gives English.
    void Initialize(const std::string& storedCode);
    // False, and the locale unchanged, for a code without a table.
    bool SetLocale(const std::string& code);
    const std::string& CurrentCode() const { return currentCode; }
    bool IsInitialized() const { return initialized; }
    std::vector<std::string> Codes() const;
    // The keys of a locale's table, in order; none for a code without a table.
    std::vector<std::string> Keys(const std::string& code) const;

    // "<empty>" for an empty key and "<key>" for one the locale lacks, each with an error in the log.
    std::string GetStringLocalized(const std::string& key) const;
    // A key's text in a locale's table, whatever the current locale; empty for a code or key it lacks.
    std::string GetStringIn(const std::string& code, const std::string& key) const;
    // The text used as a format for the values {0}, {1}, ...
    std::string GetStringLocalized(const std::string& key, const std::vector<std::string>& values) const;

    // "English" for "en", "Spanish" for "es", the code itself otherwise.
    static std::string GetDefaultLocaleNameByCode(const std::string& code);
    // Backslash escapes decoded as regular expressions write them: \n, \t, \r, \uXXXX, \xXX, octal digits, and
    // a backslash before any other character keeps that character.
    static std::string Unescape(const std::string& value);
    std::string GetUnescapeStringLocalized(const std::string& key) const { return Unescape(GetStringLocalized(key)); }

private:
    std::map<std::string, std::map<std::string, std::string>> tables;
    std::string currentCode;
    bool initialized = false;
};

}  // namespace Tivra3PrimeLoteria
