// The local backend's view of the wire: request bodies read as flat runs of MessagePack values in
// the order each action's table gives, and replies written as [int32 code, payload...].
//
// Reading is strict: a value of the wrong kind, a body that ends early or has values left over,
// a text that is not UTF-8, or a list whose count exceeds the bytes left throws RequestError with
// the code to answer. Nothing is allocated from a count before the count is checked.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/msgpack/MsgPackReader.h"
#include "engine/msgpack/MsgPackWriter.h"

namespace server {

// Result codes. 100, 200 and 1004-1007 are the protocol's; the 2000s are this server's own.
enum Code : std::int32_t {
    kSaved = 100,  // override and bind: the user record follows
    kOk = 200,
    kNoTeamData = 1004,  // team flags asked without a team
    kNoTeam = 1005,      // a team action without a team, or a create while in one
    kTeamFull = 1006,
    kOwnTeam = 1007,  // a join of the team one is already in
    kMalformed = 2001,
    kBadValue = 2002,
    kUnknownId = 2003,
    kNotAllowed = 2004,
    kNameTaken = 2005,
    kClosed = 2006,  // closed, or the player's level is too low
    kUnknownAction = 2007,
    kTooLarge = 2008,
    kNotOffered = 2009,
    kInternal = 2010,
};

constexpr std::size_t kMaxBodyBytes = 64 * 1024;

class RequestError : public std::runtime_error {
public:
    RequestError(std::int32_t code, const std::string& why) : std::runtime_error(why), code_(code) {}
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

bool IsValidUtf8(std::string_view text);
// Valid UTF-8 without control characters (C0, DEL, C1, line and paragraph separators) and
// without the marks, embeddings, overrides and isolates that change the direction of text.
bool IsPlainText(std::string_view text);

class Body {
public:
    explicit Body(std::span<const std::uint8_t> data) : reader_(data) {}

    std::string Str();
    std::int32_t I32();
    std::int64_t I64();
    std::vector<std::int32_t> I32List();
    std::vector<std::string> StrList();
    std::vector<std::pair<std::int32_t, std::string>> Pairs();  // [n, [2, int32, str]...]
    bool AtEnd() const { return reader_.Remaining() == 0; }
    // Throws when values are left over.
    void Finish() const;

private:
    std::uint32_t ListHeader();
    void Check(const char* what);

    engine::MsgPackReader reader_;
};

// One reply: the code, then the payload's top-level values. Top() counts one more top-level value
// and hands out the writer for it (a nested value's own elements are written through it freely).
class Answer {
public:
    explicit Answer(std::int32_t code = kOk) : code_(code) {}
    static Answer Failure(std::int32_t code);  // [code, nil]

    engine::MsgPackWriter& Top() {
        ++values_;
        return payload_;
    }
    std::int32_t code() const { return code_; }
    std::vector<std::uint8_t> Bytes() const;

private:
    std::int32_t code_;
    std::uint32_t values_ = 0;
    engine::MsgPackWriter payload_;
};

}  // namespace server
