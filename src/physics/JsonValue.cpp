#include "JsonValue.h"

#include <charconv>
#include <cstdint>

#include "DecimalChars.h"

namespace physics {

const TJsonValue *TJsonValue::Find(std::string_view key) const {
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i] == key) return &Members[i];
    return nullptr;
}

namespace {

constexpr int MaxDepth = 64;

class TJsonReader {
  public:
    explicit TJsonReader(std::string_view text) : Text(text) {}

    TJsonValue Document() {
        TJsonValue value = Value(0);
        SkipBlanks();
        if (Pos != Text.size()) Fail("text after the JSON value");
        return value;
    }

  private:
    std::string_view Text;
    std::size_t Pos = 0;

    [[noreturn]] void Fail(const std::string &what) const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < Pos && i < Text.size(); ++i)
            if (Text[i] == '\n') ++line;
        throw EJsonError("line " + std::to_string(line) + ": " + what);
    }

    void SkipBlanks() {
        while (Pos < Text.size() &&
               (Text[Pos] == ' ' || Text[Pos] == '\t' || Text[Pos] == '\n' || Text[Pos] == '\r'))
            ++Pos;
    }

    bool Take(char c) {
        SkipBlanks();
        if (Pos < Text.size() && Text[Pos] == c) {
            ++Pos;
            return true;
        }
        return false;
    }

    void Expect(char c) {
        if (!Take(c)) Fail(std::string("expected '") + c + "'");
    }

    void Word(std::string_view word) {
        if (Text.substr(Pos, word.size()) != word) Fail("unexpected character");
        Pos += word.size();
    }

    TJsonValue Value(int depth) {
        if (depth > MaxDepth) Fail("nested too deeply");
        SkipBlanks();
        if (Pos >= Text.size()) Fail("unexpected end");
        TJsonValue value;
        const char c = Text[Pos];
        if (c == '{') {
            value.Kind = TJsonValue::TKind::Object;
            ++Pos;
            if (Take('}')) return value;
            do {
                SkipBlanks();
                std::string key = StringLiteral();
                if (value.Find(key)) Fail("repeated key \"" + key + "\"");
                Expect(':');
                value.Keys.push_back(std::move(key));
                value.Members.push_back(Value(depth + 1));
            } while (Take(','));
            Expect('}');
        } else if (c == '[') {
            value.Kind = TJsonValue::TKind::Array;
            ++Pos;
            if (Take(']')) return value;
            do value.Array.push_back(Value(depth + 1));
            while (Take(','));
            Expect(']');
        } else if (c == '"') {
            value.Kind = TJsonValue::TKind::String;
            value.String = StringLiteral();
        } else if (c == 't' || c == 'f') {
            value.Kind = TJsonValue::TKind::Bool;
            value.Bool = c == 't';
            Word(value.Bool ? "true" : "false");
        } else if (c == 'n') {
            Word("null");
        } else {
            value.Kind = TJsonValue::TKind::Number;
            value.Number = NumberLiteral();
        }
        return value;
    }

    double NumberLiteral() {
        const std::size_t start = Pos;
        auto digits = [&] {
            const std::size_t from = Pos;
            while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9') ++Pos;
            if (Pos == from) Fail("malformed number");
        };
        if (Text[Pos] == '-') ++Pos;
        if (Pos < Text.size() && Text[Pos] == '0')
            ++Pos;
        else
            digits();
        if (Pos < Text.size() && Text[Pos] == '.') {
            ++Pos;
            digits();
        }
        if (Pos < Text.size() && (Text[Pos] == 'e' || Text[Pos] == 'E')) {
            ++Pos;
            if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) ++Pos;
            digits();
        }
        double number = 0;
        const auto [end, error] = FromChars(Text.data() + start, Text.data() + Pos, number);
        if (error != std::errc() || end != Text.data() + Pos) Fail("number out of range");
        return number;
    }

    unsigned Hex4() {
        if (Pos + 4 > Text.size()) Fail("short \\u escape");
        unsigned code = 0;
        const auto [end, error] = std::from_chars(Text.data() + Pos, Text.data() + Pos + 4, code, 16);
        if (error != std::errc() || end != Text.data() + Pos + 4) Fail("malformed \\u escape");
        Pos += 4;
        return code;
    }

    static void AppendUtf8(std::string &out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string StringLiteral() {
        if (Pos >= Text.size() || Text[Pos] != '"') Fail("expected a string");
        ++Pos;
        std::string out;
        while (true) {
            if (Pos >= Text.size()) Fail("unterminated string");
            const char c = Text[Pos++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (Pos >= Text.size()) Fail("unterminated string");
            const char escape = Text[Pos++];
            switch (escape) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code = Hex4();
                if (code >= 0xD800 && code < 0xDC00 && Text.substr(Pos, 2) == "\\u") {
                    Pos += 2;
                    const std::uint32_t low = Hex4();
                    if (low < 0xDC00 || low >= 0xE000) Fail("unpaired surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xD800 && code < 0xE000) {
                    Fail("unpaired surrogate");
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                Fail("unknown escape");
            }
        }
    }
};

} // namespace

TJsonValue ParseJson(std::string_view text) {
    return TJsonReader(text).Document();
}

} // namespace physics
