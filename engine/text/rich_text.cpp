#include "engine/text/rich_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tivra {
namespace {

char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cont = byte(i + k);
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (cont & 0x3F);
    }
    i += extra + 1;
    return cp;
}

std::optional<float> Number(std::string_view v) {
    if (v.empty())
        return std::nullopt;
    std::string text(v);
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    // "inf", "nan" and numbers beyond a float are no length.
    if (end != text.c_str() + text.size() || !std::isfinite(f))
        return std::nullopt;
    return f;
}

// No size, offset or spacing is ever this large: beyond it a tag would push glyphs out to infinity.
constexpr float kMaxLength = 10000;

// A length in the text's units: "12", "0.5em" (of the current size) or "50%" (of the current size).
std::optional<float> Length(std::string_view v, float size) {
    std::optional<float> n;
    if (v.size() > 2 && v.substr(v.size() - 2) == "em") {
        n = Number(v.substr(0, v.size() - 2));
        if (n)
            n = *n * size;
    } else if (v.size() > 1 && v.back() == '%') {
        n = Number(v.substr(0, v.size() - 1));
        if (n)
            n = *n * size / 100;
    } else {
        n = Number(v);
    }
    return n && std::isfinite(*n) && std::fabs(*n) <= kMaxLength ? n : std::nullopt;
}

bool NamedColor(std::string_view name, Color& out) {
    static const struct {
        const char* name;
        const char* hex;
    } kNames[] = {{"white", "#ffffff"}, {"black", "#000000"},  {"red", "#ff0000"},    {"green", "#00ff00"},
                  {"blue", "#0000ff"},  {"yellow", "#ffff00"}, {"orange", "#ff8000"}, {"purple", "#a020f0"}};
    for (auto& n : kNames)
        if (name == n.name)
            return ParseColor(n.hex, out);
    return false;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string_view TagName(std::string_view tag) {
    return tag.substr(0, tag.find('='));
}

// Tag names are read in any case ("<B>", "</Color>"); a value keeps its own.
std::string LowerName(std::string_view tag) {
    std::string out(tag);
    size_t end = std::min(out.find('='), out.size());
    for (size_t k = 0; k < end; ++k)
        if (out[k] >= 'A' && out[k] <= 'Z')
            out[k] = char(out[k] - 'A' + 'a');
    return out;
}

// Applies an opening tag to a style; false when it is not a tag this text understands.
bool ApplyTag(RichStyle& s, std::string_view tag) {
    size_t eq = tag.find('=');
    std::string_view name = tag.substr(0, eq);
    bool bare = eq == std::string_view::npos;
    std::string_view value = bare ? std::string_view() : Unquote(tag.substr(eq + 1));
    if (name == "b" && bare) {
        s.bold = true;
    } else if (name == "i" && bare) {
        s.italic = true;
    } else if (name == "s" && bare) {
        s.strike = true;
    } else if (name == "size" && !bare && !value.empty()) {
        std::optional<float> v;
        if (value[0] == '+' || value[0] == '-') {
            auto d = Length(value.substr(1), s.size);
            if (d)
                v = s.size + (value[0] == '+' ? *d : -*d);
        } else {
            v = Length(value, s.size);
        }
        if (!v || !(*v > 0) || !(*v <= kMaxLength))
            return false;
        s.size = *v;
    } else if (name == "color" && !bare) {
        Color c;
        if (!ParseColor(value, c) && !NamedColor(value, c))
            return false;
        s.hasColor = true;
        s.color = c;
    } else if (name == "alpha" && !bare) {
        if (value.size() != 3 || value[0] != '#')
            return false;
        Color c;
        if (!ParseColor(std::string("#0000") + std::string(value.substr(1)), c))
            return false;
        s.alpha = c.b;
    } else if (name == "sup" && bare) {
        // Raised by two fifths of the size around it, at three fifths of that size: "1<sup>st</sup>".
        s.voffset += s.size * 0.4f;
        s.size *= 0.6f;
    } else if (name == "link" && !bare) {
        s.link = std::string(value);
    } else if ((name == "voffset" || name == "cspace" || name == "mspace") && !bare) {
        auto v = Length(value, s.size);
        if (!v)
            return false;
        (name == "voffset" ? s.voffset : name == "cspace" ? s.cspace : s.mspace) = *v;
    } else {
        return false;
    }
    return true;
}

bool IsStyleTag(std::string_view name) {
    for (const char* n : {"b", "i", "s", "sup", "size", "color", "alpha", "voffset", "cspace", "mspace", "link"})
        if (name == n)
            return true;
    return false;
}

struct Parser {
    RichStyle base;
    RichStyle current;
    std::vector<std::string> open;  // the open tags, oldest first

    // Applies one tag; false when it is to be shown as text.
    bool Apply(std::string_view written, bool& lineBreak) {
        std::string lowered = LowerName(written);
        std::string_view tag = lowered;
        if (tag == "br" || tag == "br/" || tag == "br /") {
            lineBreak = true;
            return true;
        }
        if (!tag.empty() && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            if (!IsStyleTag(name))
                return false;
            // Closing a tag that isn't innermost still ends only that tag: replay the others.
            for (size_t k = open.size(); k-- > 0;)
                if (TagName(open[k]) == name) {
                    open.erase(open.begin() + k);
                    current = base;
                    for (const auto& t : open)
                        ApplyTag(current, t);
                    break;
                }
            return true;
        }
        RichStyle next = current;
        if (!ApplyTag(next, tag))
            return false;
        current = next;
        open.emplace_back(tag);
        return true;
    }
};

}  // namespace

std::vector<RichChar> ParseRichText(std::string_view text, float baseSize, bool richText) {
    Parser parser;
    parser.base.size = baseSize;
    parser.current = parser.base;
    std::vector<RichChar> out;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                bool lineBreak = false;
                if (parser.Apply(text.substr(i + 1, close - i - 1), lineBreak)) {
                    if (lineBreak)
                        out.push_back({U'\n', parser.current});
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t c = NextCodePoint(text, i);
        if (c == '\r')
            continue;
        out.push_back({c, parser.current});
    }
    return out;
}

std::string StripTags(std::string_view text) {
    std::string out;
    // Read at a size that a relative size tag ("<size=-10>", ten points smaller) leaves positive, so that the tag
    // counts as one here as it does where the text is drawn.
    for (const RichChar& rc : ParseRichText(text, 100)) {
        char32_t c = rc.c;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace tivra
