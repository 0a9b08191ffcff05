// The bounds-checked MessagePack reader that every backend reply goes through.
#include "engine/msgpack/MsgPackReader.h"
#include "tests/fuzz/FuzzTarget.h"

TRAYFALL_FUZZ_TARGET(msgpack) {
    const std::string_view bytes = fuzz::FuzzText(data, size);
    // Typed reads in the order the data suggests, as a decoder walking a reply does.
    engine::MsgPackReader reader(bytes);
    while (!reader.AtEnd()) {
        const std::size_t before = reader.Position();
        switch (reader.PeekType()) {
            case engine::MsgPackType::Nil: reader.ReadNil(); break;
            case engine::MsgPackType::Bool: reader.ReadBool(); break;
            case engine::MsgPackType::Int:
            case engine::MsgPackType::Float: reader.ReadDouble(); break;
            case engine::MsgPackType::String: reader.ReadString(); break;
            case engine::MsgPackType::Bin: reader.ReadBin(); break;
            case engine::MsgPackType::Array: reader.ReadArrayHeader(); break;
            case engine::MsgPackType::Map: reader.ReadMapHeader(); break;
            default: reader.Skip(); break;
        }
        fuzz::FuzzCheck(reader.Position() <= bytes.size(), "never past the end");
        if (reader.Ok()) fuzz::FuzzCheck(reader.Position() > before, "a read that succeeds moves on");
    }
    // Whole values skipped, however deep.
    engine::MsgPackReader skipper(bytes);
    while (!skipper.AtEnd() && skipper.Skip()) {
    }
    fuzz::FuzzCheck(skipper.Position() <= bytes.size(), "a skip stays inside the data");
    return 0;
}
