#include "platform/registry_file_format.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/utf16.h"

namespace velmora::platform {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::size_t kLineWidth = 78;  // where hex data is continued on a new line

// The file's bytes as UTF-8 text, going by its byte-order mark.
std::string decodedText(std::string_view bytes) {
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (littleEndian || bytes.starts_with("\xFE\xFF")) {
        return utf16ToUtf8(utf16FromBytes(bytes.substr(2), littleEndian));
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    return std::string(bytes);
}

std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Reads the text one line construct at a time into a hive.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Hive> parse() {
        skipEmptyLines();
        if (atEnd()) {
            return Hive{};
        }
        if (!header()) {
            return std::nullopt;
        }
        while (!atEnd()) {
            skipBlanks();
            if (atLineEnd()) {
                skipLineEnd();
            } else if (!entry()) {
                return std::nullopt;
            }
        }
        return std::move(hive_);
    }

  private:
    // Where value lines go: nowhere yet, into a deleted key (read, then dropped)
    // or into the current key.
    enum class Section { None, Deleted, Key };

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool atLineEnd() const { return atEnd() || peek() == '\r' || peek() == '\n'; }

    void skipBlanks() {
        while (peek() == ' ' || peek() == '\t') {
            ++pos_;
        }
    }

    void skipLineEnd() {
        if (peek() == '\r') {
            ++pos_;
        }
        if (peek() == '\n') {
            ++pos_;
        }
    }

    std::string_view restOfLine() {
        const std::size_t start = pos_;
        while (!atLineEnd()) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    bool consume(std::string_view word) {
        if (!text_.substr(pos_).starts_with(word)) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    bool endsLine() {
        skipBlanks();
        return atLineEnd();
    }

    void skipEmptyLines() {
        for (;;) {
            const std::size_t start = pos_;
            skipBlanks();
            if (atEnd() || !atLineEnd()) {
                pos_ = start;
                skipBlanks();
                return;
            }
            skipLineEnd();
        }
    }

    bool header() {
        std::string_view line = restOfLine();
        while (line.ends_with(' ') || line.ends_with('\t')) {
            line.remove_suffix(1);
        }
        return line == kHeader || line == kOldHeader;
    }

    bool entry() {
        switch (peek()) {
            case ';':
                restOfLine();
                return true;
            case '[':
                return keyLine();
            case '"':
            case '@':
                return valueLine();
            default:
                return false;
        }
    }

    bool keyLine() {
        ++pos_;
        std::string_view line = restOfLine();
        const std::size_t close = line.rfind(']');
        if (close == std::string_view::npos ||
            line.substr(close + 1).find_first_not_of(" \t") != std::string_view::npos) {
            return false;
        }
        std::string_view path = line.substr(0, close);
        const bool deletion = path.starts_with('-');
        if (deletion) {
            path.remove_prefix(1);
        }
        while (path.ends_with('\\')) {
            path.remove_suffix(1);
        }
        if (path.empty()) {
            return false;
        }
        if (deletion) {
            hive_.deleteKey(path);
            section_ = Section::Deleted;
        } else {
            key_ = &hive_.createKey(path);
            section_ = Section::Key;
        }
        return true;
    }

    bool valueLine() {
        std::optional<std::string> name;
        if (peek() == '@') {
            ++pos_;
            name = std::string();
        } else {
            ++pos_;
            name = quoted();
        }
        skipBlanks();
        if (!name || section_ == Section::None || !consume("=")) {
            return false;
        }
        skipBlanks();
        if (consume("-")) {
            if (!endsLine()) {
                return false;
            }
            if (section_ == Section::Key) {
                key_->erase(*name);
            }
            return true;
        }
        std::optional<RegistryValue> value = data();
        if (!value || !endsLine()) {
            return false;
        }
        if (section_ == Section::Key) {
            key_->set(*name, std::move(*value));
        }
        return true;
    }

    std::optional<RegistryValue> data() {
        if (consume("\"")) {
            const std::optional<std::string> text = quoted();
            return text ? std::optional(stringValue(*text)) : std::nullopt;
        }
        if (consume("dword:")) {
            return dword();
        }
        std::optional<RegistryType> type;
        if (consume("hex:")) {
            type = RegistryType::Binary;
        } else if (consume("hex(")) {
            type = typeCode();
        }
        if (!type) {
            return std::nullopt;
        }
        std::optional<std::vector<std::uint8_t>> bytes = hexBytes();
        return bytes ? std::optional(RegistryValue{*type, std::move(*bytes)}) : std::nullopt;
    }

    // The rest of a quoted text after its opening quote; "\\" and "\"" stand
    // for a backslash and a quote, anything else (line breaks too) is literal.
    std::optional<std::string> quoted() {
        std::string text;
        while (!atEnd()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return text;
            }
            if (c == '\\' && (peek() == '\\' || peek() == '"')) {
                text.push_back(text_[pos_++]);
            } else {
                text.push_back(c);
            }
        }
        return std::nullopt;
    }

    // Up to `limit` hex digits, at least one.
    std::optional<std::uint32_t> hexNumber(std::size_t limit) {
        std::uint32_t number = 0;
        std::size_t count = 0;
        while (count < limit) {
            const std::optional<unsigned> digit = hexDigit(peek());
            if (!digit) {
                break;
            }
            number = number << 4 | *digit;
            ++pos_;
            ++count;
        }
        return count > 0 ? std::optional(number) : std::nullopt;
    }

    std::optional<RegistryValue> dword() {
        const std::optional<std::uint32_t> number = hexNumber(8);
        return number ? std::optional(dwordValue(*number)) : std::nullopt;
    }

    // "N):" of "hex(N):", N in hex.
    std::optional<RegistryType> typeCode() {
        const std::optional<std::uint32_t> code = hexNumber(8);
        if (!code || !consume("):")) {
            return std::nullopt;
        }
        return static_cast<RegistryType>(*code);
    }

    // Bytes in hex separated by commas; a '\' at the end of a line continues
    // the list on the next one.
    std::optional<std::vector<std::uint8_t>> hexBytes() {
        std::vector<std::uint8_t> bytes;
        for (;;) {
            skipBlanks();
            if (consume("\\")) {
                if (!endsLine() || atEnd()) {
                    return std::nullopt;
                }
                skipLineEnd();
                continue;
            }
            if (atLineEnd()) {
                return bytes;
            }
            const std::optional<std::uint32_t> byte = hexNumber(2);
            if (!byte) {
                return std::nullopt;
            }
            bytes.push_back(static_cast<std::uint8_t>(*byte));
            skipBlanks();
            if (!consume(",") && !atLineEnd() && peek() != '\\') {
                return std::nullopt;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Hive hive_;
    Section section_ = Section::None;
    HiveKey* key_ = nullptr;
};

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out;
}

std::string hexText(std::uint32_t number, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*x", width, number);
    return buffer;
}

// Appends "hex…:" data, continuing on new lines to keep lines short.
void appendHexData(std::string& out, std::string_view prefix,
                   const std::vector<std::uint8_t>& bytes) {
    out += prefix;
    std::size_t column = out.size() - out.rfind('\n') - 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string piece = hexText(bytes[i], 2);
        if (i + 1 < bytes.size()) {
            piece.push_back(',');
        }
        if (column + piece.size() > kLineWidth - 1) {
            out += "\\\n  ";
            column = 2;
        }
        out += piece;
        column += piece.size();
    }
}

void appendValue(std::string& out, const std::string& name, const RegistryValue& value) {
    out += name.empty() ? std::string("@") : "\"" + escaped(name) + "\"";
    out += '=';
    if (const std::optional<std::uint32_t> number = dwordOf(value)) {
        out += "dword:" + hexText(*number, 8);
    } else if (isPlainText(value)) {
        out += "\"" + escaped(*stringOf(value)) + "\"";
    } else if (value.type == RegistryType::Binary) {
        appendHexData(out, "hex:", value.data);
    } else {
        appendHexData(
            out, "hex(" + hexText(static_cast<std::uint32_t>(value.type), 1) + "):", value.data);
    }
    out += '\n';
}

}  // namespace

std::optional<Hive> parseRegistryFile(std::string_view bytes) {
    const std::string text = decodedText(bytes);
    return Parser(text).parse();
}

std::string formatRegistryFile(const Hive& hive) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [path, key] : hive.keys()) {
        out += "\n[" + path + "]\n";
        for (const auto& [name, value] : key.values()) {
            appendValue(out, name, value);
        }
    }
    return out;
}

}  // namespace velmora::platform
