/*
 * Reads request values out of MessagePack bytes and puts replies together. Body's methods take
 * values from one shared reader, so they must be called in the order the values were sent, with
 * Finish after the last. Each read is checked before its value is used, and a failure leaves as a
 * RequestError carrying the reply code. Answer works the other way: it collects the payload first
 * and puts the array header and code in front when Bytes is called.
 */
#include "server/Wire.h"

namespace server {

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        std::uint32_t cp;
        if ((c & 0xe0) == 0xc0) extra = 1, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0) extra = 2, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0) extra = 3, cp = c & 0x07;
        else return false;
        // The last byte of the sequence is at i + extra and must lie inside the text: a three-byte
        // lead at 0 needs n of at least 3.
        if (i + extra >= n) return false;  // cut short
        for (size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        // The smallest code point for each count of continuation bytes; a lower one is an overlong
        // form. The bytes c0 af decode to 0x2f, below 0x80, and are refused. Surrogates and values
        // past 0x10ffff are refused too.
        static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

bool IsPlainText(std::string_view text) {
    if (!IsValidUtf8(text)) return false;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = s[i];
        // The lead byte alone gives the length, and the bytes after it are read without a bounds
        // check, because IsValidUtf8 has already passed the whole text.
        size_t length = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : 4;
        std::uint32_t cp = length == 1 ? c : length == 2 ? c & 0x1f : length == 3 ? c & 0x0f : c & 0x07;
        for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
        i += length;
        // Tabs and line breaks fall below 0x20, so a text of several lines is not plain.
        const bool control = cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029;
        const bool direction = cp == 0x061c || cp == 0x200e || cp == 0x200f || (cp >= 0x202a && cp <= 0x202e) ||
                               (cp >= 0x2066 && cp <= 0x2069);
        if (control || direction) return false;
    }
    return true;
}

void Body::Check(const char* what) {
    if (reader_.Ok()) return;
    std::string why = std::string(what) + ": " + reader_.Error();
    throw RequestError(kMalformed, why);
}

std::string Body::Str() {
    // The type is looked at before reading so that the error can name what was found and where.
    if (reader_.PeekType() != engine::MsgPackType::String)
        throw RequestError(kMalformed, std::string("a text was expected, found ") +
                                           engine::MsgPackTypeName(reader_.PeekType()) + " at offset " +
                                           std::to_string(reader_.Position()));
    std::string value = reader_.ReadString();
    Check("text");
    if (!IsValidUtf8(value)) throw RequestError(kBadValue, "a text is not UTF-8");
    return value;
}

std::int32_t Body::I32() {
    std::int32_t value = reader_.ReadInt<std::int32_t>();
    Check("int32");
    return value;
}

std::int64_t Body::I64() {
    std::int64_t value = reader_.ReadInt<std::int64_t>();
    Check("int64");
    return value;
}

std::uint32_t Body::ListHeader() {
    std::uint32_t count = reader_.ReadArrayHeader();
    Check("list");
    // A MessagePack value takes at least one byte, so a count of 5 with 3 bytes left cannot be
    // met. This also bounds what the list readers reserve.
    if (count > reader_.Remaining())
        throw RequestError(kMalformed, "a list counts " + std::to_string(count) + " values but " +
                                           std::to_string(reader_.Remaining()) + " bytes follow");
    return count;
}

std::vector<std::int32_t> Body::I32List() {
    std::uint32_t count = ListHeader();
    std::vector<std::int32_t> out;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) out.push_back(I32());
    return out;
}

std::vector<std::string> Body::StrList() {
    std::uint32_t count = ListHeader();
    std::vector<std::string> out;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) out.push_back(Str());
    return out;
}

std::vector<std::pair<std::int32_t, std::string>> Body::Pairs() {
    std::uint32_t count = ListHeader();
    std::vector<std::pair<std::int32_t, std::string>> out;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (ListHeader() != 2) throw RequestError(kMalformed, "a pair is not an array of two values");
        // The key is read in its own statement: as two arguments of one call, the key and text
        // could be read in either order.
        std::int32_t key = I32();
        out.emplace_back(key, Str());
    }
    return out;
}

void Body::Finish() const {
    if (reader_.Remaining() != 0)
        throw RequestError(kMalformed, std::to_string(reader_.Remaining()) + " bytes are left over after the body");
}

Answer Answer::Failure(std::int32_t code) {
    Answer answer(code);
    answer.Top().WriteNil();
    return answer;
}

std::vector<std::uint8_t> Answer::Bytes() const {
    // The header can only be written now, when the count of values is final; the extra one is the
    // code. Failure(2001) has one value, nil, so its array header says 2.
    engine::MsgPackWriter head;
    head.WriteArrayHeader(values_ + 1);
    head.WriteFixedInt32(code_);
    std::vector<std::uint8_t> out = head.Bytes();
    out.insert(out.end(), payload_.Bytes().begin(), payload_.Bytes().end());
    return out;
}

}  // namespace server
