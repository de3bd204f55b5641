/*
 * Fills a configuration record from loosely typed record values and reports it back as text. The
 * converters at the top return nullopt for whatever does not fit, and ApplyValue picks one by the
 * field's type and sets the field only on success. DescribeFields builds the table of fields and
 * bindings that Bind, OverrideStartRecordDefaults and the reports all walk. Bind has to run before
 * start record values are applied, since it creates the base fields and would put the defaults
 * back.
 */
#include "framework/core/data_locker_base.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"

namespace TivProto {

namespace {

std::optional<int32_t> IntFromText(std::string_view text) {
    std::string trimmed = tivra::Trim(text);
    std::string_view digits = trimmed;
    // One leading plus is cut, so "+5" reads as 5. With a second sign the text is left whole, or
    // "+-5" would turn into -5.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+') {
        digits.remove_prefix(1);
    }
    int32_t out = 0;
    if (!tivra::ParseInt32(digits, out)) {
        return std::nullopt;
    }
    return out;
}

// A record's number is finite: an infinity or a NaN (as text, or a JSON number past a double's range) is no
// setting, and leaves the field as it was.
std::optional<double> Finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> DoubleFromText(std::string_view text) {
    double out = 0;
    if (!tivra::ParseDouble(tivra::Trim(text), out)) {
        return std::nullopt;
    }
    return Finite(out);
}

// A float field takes only what a float holds: a larger number would narrow to an infinity.
std::optional<float> FloatFromText(std::string_view text) {
    auto d = DoubleFromText(text);
    // Tested before narrowing: 1e39 is a fine double but beyond FLT_MAX, so it is refused.
    if (!d || std::fabs(*d) > double(FLT_MAX)) {
        return std::nullopt;
    }
    return float(*d);
}

// Record values to a 32-bit integer: fractions round half to even, texts parse as decimal integers.
std::optional<int32_t> ToInt32(const tivra::Value& v) {
    switch (v.kind()) {
        case tivra::Value::Kind::Null:
            return 0;
        case tivra::Value::Kind::Bool:
            return v.AsBool() ? 1 : 0;
        case tivra::Value::Kind::Int: {
            int64_t i = v.AsInt();
            if (i < INT32_MIN || i > INT32_MAX) {
                return std::nullopt;
            }
            return int32_t(i);
        }
        case tivra::Value::Kind::Double: {
            // NaN and the infinities fail the range test below, as does any number past the field's range.
            double r = tivra::RoundHalfEven(v.AsDouble());
            // The range is tested after rounding and before the cast, which is undefined for
            // numbers an int32_t cannot hold. 2147483647.4 rounds down and passes; 2147483647.5
            // rounds to 2147483648 and is refused.
            if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
                return std::nullopt;
            }
            return int32_t(r);
        }
        case tivra::Value::Kind::String:
            return IntFromText(v.AsString());
        default:
            return std::nullopt;
    }
}

std::optional<double> ToDouble(const tivra::Value& v) {
    switch (v.kind()) {
        case tivra::Value::Kind::Null:
            return 0.0;
        case tivra::Value::Kind::Bool:
            return v.AsBool() ? 1.0 : 0.0;
        case tivra::Value::Kind::Int:
        case tivra::Value::Kind::Double:
            return Finite(v.AsDouble());
        case tivra::Value::Kind::String:
            return DoubleFromText(v.AsString());
        default:
            return std::nullopt;
    }
}

// Serves the text fields and, through ConvertPieces, the arrays. Other kinds, such as an object,
// have no text form here and leave the field alone.
std::optional<std::string> ToText(const tivra::Value& v) {
    switch (v.kind()) {
        case tivra::Value::Kind::Null:
            return std::string();
        case tivra::Value::Kind::Bool:
            return std::string(v.AsBool() ? "True" : "False");
        case tivra::Value::Kind::Int:
            return std::to_string(v.AsInt());
        case tivra::Value::Kind::Double:
            return tivra::ShortestDouble(v.AsDouble());
        case tivra::Value::Kind::String:
            return v.AsString();
        default:
            return std::nullopt;
    }
}

// Splits at every comma, keeping empty pieces.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            // The rest after the last comma is always added, so the result has at least one piece:
            // "" gives one empty piece, and "5," gives "5" and an empty one.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// All or nothing: one bad piece refuses the whole value, so "15,x,25" leaves an int array as it
// was instead of setting two elements. A single number such as 15 becomes an array of one.
template <typename T, typename Convert>
std::optional<std::vector<T>> ConvertPieces(const tivra::Value& v, Convert convert) {
    auto text = ToText(v);
    if (!text) {
        return std::nullopt;
    }
    std::vector<T> values;
    for (const std::string& piece : SplitCommas(*text)) {
        auto converted = convert(piece);
        if (!converted) {
            return std::nullopt;
        }
        values.push_back(*converted);
    }
    return values;
}

// Only 'A' to 'Z' pass, so digits and underscores are refused. An empty key passes, which is why
// the constructor tests for that separately.
bool IsCapitalLetters(const std::string& key) {
    for (char c : key) {
        if (c < 'A' || c > 'Z') {
            return false;
        }
    }
    return true;
}

}  // namespace

RecordOverrideBinding::RecordOverrideBinding(const char* recordName, std::string keyText, tivra::Value defaultText,
                                             std::string options)
    : key(std::move(keyText)), defaultValue(std::move(defaultText)), debugOptions(std::move(options)) {
    // The checks read the members, because the parameters have already been moved from.
    if (key.empty()) {
        throw std::invalid_argument(std::string(recordName) +
                                    " Record Override key cannot be empty! (Parameter 'key')");
    }
    if (!IsCapitalLetters(key)) {
        throw std::invalid_argument(std::string(recordName) +
                                    " Record Override key must contain only capital letters! (Parameter 'key')");
    }
}

bool DataLockerBase::ApplyValue(const DataLockerFieldRef& field, const tivra::Value& value) {
    // Without an SDK instance there is no store, and writing a field would throw; the value is
    // reported as not applied instead.
    if (!datalocker::InstanceExists()) {
        return false;
    }
    struct Visitor {
        const tivra::Value& value;
        bool operator()(DataLockerInt* f) const {
            auto i = ToInt32(value);
            // The && stops before Set when the conversion failed; the comma then makes a completed
            // Set count as true. The other overloads use the same form.
            return i && (f->Set(*i), true);
        }
        bool operator()(DataLockerBool* f) const {
            auto i = ToInt32(value);
            // Only 1 means true. A record's true converts to 1 and the text "1" does too, while 2
            // or -1 sets the field to false.
            return i && (f->Set(*i == 1), true);
        }
        bool operator()(DataLockerDouble* f) const {
            auto d = ToDouble(value);
            return d && (f->Set(*d), true);
        }
        bool operator()(DataLockerString* f) const {
            auto s = ToText(value);
            return s && (f->Set(*s), true);
        }
        bool operator()(DataLockerIntArray* f) const {
            auto values = ConvertPieces<int32_t>(value, IntFromText);
            return values && (f->SetAll(*values), true);
        }
        bool operator()(DataLockerFloatArray* f) const {
            auto values = ConvertPieces<float>(value, FloatFromText);
            return values && (f->SetAll(*values), true);
        }
        bool operator()(DataLockerStringArray* f) const {
            auto values =
                ConvertPieces<std::string>(value, [](const std::string& p) { return std::optional<std::string>(p); });
            return values && (f->SetAll(*values), true);
        }
        // A plain field is reported but never set from a record.
        bool operator()(double*) const { return false; }
    };
    return std::visit(Visitor{value}, field);
}

// Builds a new table on each call, with pointers to this record's own members, so the result must
// not outlive the record. It calls the virtual ListFields, so it needs a fully constructed object.
std::vector<DataLockerField> DataLockerBase::DescribeFields() {
    DataLockerFields fields;
    ListFields(fields);
    fields.Add("SkipStartScreen", SkipStartScreen, JoinRecordOverrideAttribute("SKIPSTART", 0));
    fields.Add("SkipEndScreen", SkipEndScreen, JoinRecordOverrideAttribute("SKIPEND", 0));
    fields.Add("SkipRules", SkipRules, JoinRecordOverrideAttribute("SKIPRULES", 0));
    return fields.Entries();
}

// The base fields are declared deferred and get their slots only here, after the record's own
// fields took theirs during construction. Calling this again would give the three fields new
// slots.
void DataLockerBase::Bind(const tivra::Value& joinRecord) {
    SkipStartScreen.Create(false);
    SkipEndScreen.Create(false);
    SkipRules.Create(false);
    std::vector<DataLockerField> fields = DescribeFields();
    // The defaults go in two full passes, join then start, so a field with both bindings ends with
    // the start one. A null default is skipped and leaves the declared value: a field declared as
    // 600 with a null default stays 600 until a record names its key.
    for (const auto& f : fields) {
        if (f.join && !f.join->DefaultValue().IsNull()) {
            ApplyValue(f.field, f.join->DefaultValue());
        }
    }
    for (const auto& f : fields) {
        if (f.start && !f.start->DefaultValue().IsNull()) {
            ApplyValue(f.field, f.start->DefaultValue());
        }
    }
    for (const auto& f : fields) {
        if (!f.join) {
            continue;
        }
        // A join record that is not an object counts as having no keys. A null value found under a
        // key is still applied, as 0, false or empty text, unlike a null default.
        if (const tivra::Value* v = joinRecord.IsObject() ? joinRecord.Find(f.join->Key()) : nullptr) {
            ApplyValue(f.field, *v);
        }
    }
}

// Only fields with a start binding can change here; the others keep what Bind gave them.
void DataLockerBase::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    if (!startRecord.IsObject()) {
        return;
    }
    for (const auto& f : DescribeFields()) {
        if (!f.start) {
            continue;
        }
        if (const tivra::Value* v = startRecord.Find(f.start->Key())) {
            ApplyValue(f.field, *v);
        }
    }
}

std::vector<std::string> DataLockerBase::GetOverrideableJoinRecordParams(DataLockerBase& record) {
    std::vector<std::string> keys;
    for (const auto& f : record.DescribeFields()) {
        if (f.join) {
            keys.push_back(f.join->Key());
        }
    }
    return keys;
}

// The three skip fields carry join bindings only, so they appear in the join list but not in this
// one.
std::vector<std::string> DataLockerBase::GetOverrideableStartRecordParams(DataLockerBase& record) {
    std::vector<std::string> keys;
    for (const auto& f : record.DescribeFields()) {
        if (f.start) {
            keys.push_back(f.start->Key());
        }
    }
    return keys;
}

tivra::OrderedMap<std::string, std::string> DataLockerBase::GetCurrentValues() {
    tivra::OrderedMap<std::string, std::string> values;
    for (const auto& f : DescribeFields()) {
        if (!f.start) {
            continue;
        }
        std::string text = std::visit(
            [](auto* field) -> std::string {
                using F = std::remove_pointer_t<decltype(field)>;
                // The branches are chosen at compile time for each field type, as a plain double
                // has no ToString and only the arrays have Length.
                if constexpr (std::is_same_v<F, double>) {
                    return tivra::ShortestDouble(*field);
                } else if constexpr (std::is_same_v<F, DataLockerInt> || std::is_same_v<F, DataLockerBool> ||
                                     std::is_same_v<F, DataLockerDouble> || std::is_same_v<F, DataLockerString>) {
                    return field->ToString();
                } else {
                    // Arrays print as the comma-separated text they are read from.
                    std::string joined;
                    for (int i = 0; i < field->Length(); ++i) {
                        if (i > 0) {
                            joined += ",";
                        }
                        if constexpr (std::is_same_v<F, DataLockerFloatArray>) {
                            // Formatted as a float: widened to a double first, 0.1f would show as
                            // 0.10000000149011612.
                            joined += tivra::ShortestFloat(field->Get(i));
                        } else if constexpr (std::is_same_v<F, DataLockerIntArray>) {
                            joined += std::to_string(field->Get(i));
                        } else {
                            joined += field->Get(i);
                        }
                    }
                    return joined;
                }
            },
            f.field);
        values.set(f.start->Key(), text);
    }
    return values;
}

}  // namespace TivProto
