/*
 * Helpers for protocol tests that compare, build and log wire data. Hex and ToHex convert between
 * readable text and bytes, and Written runs a writing callback on a fresh ByteWriter and returns
 * the result in the same text form, so expectations can be plain strings. PatchBuilder composes a
 * patch by chained calls on one writer, while MarkAll gives an existing record tree versions to
 * send. LogCapture replaces the process-wide log sink while it lives.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tournament/protocol/byte_writer.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/proto_log.h"
#include "tournament/protocol/rep_data.h"
#include "tournament/protocol/var_int.h"

namespace TivProtoBroker::Testing {

// "00 0B 48" -> bytes.
inline std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // Takes two digits at a time, so bytes may be written with or without spaces between them;
        // text that is not hexadecimal makes std::stoi throw.
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// The capacity bounds what the callback can write, because a write that does not fit is dropped
// and would be missing from the returned text.
template <class Write>
std::string Written(Write&& write, std::size_t capacity = 4096) {
    ByteWriter writer(capacity);
    write(writer);
    return ToHex(writer.Data());
}

// Every variable of a writer's tree at version 1, so that a fresh client lacks all of it and a patch carries the
// whole tree.
inline void MarkAll(BaseRepData& record) {
    for (const auto& field : record.Schema().fields) {
        if (field.kind == FieldKind::List) {
            const std::int32_t listContext = ProtoBrokerGlobals::CombineHashCodes(record.Context, field.key);
            // List elements are versioned one by one under a context derived from the list's key,
            // with the index as the variable key, so an empty list marks nothing.
            for (std::size_t i = 0; i < field.list->count(record); ++i) {
                record.VarTable.Set({listContext, static_cast<std::int32_t>(i)}, 1);
            }
        } else if (field.kind == FieldKind::Dictionary) {
            // A dictionary has no version of its own here; its entries are records, and the
            // recursion marks their fields under their own contexts.
            for (std::int32_t key : field.dict->keys(record)) {
                MarkAll(*field.dict->find(record, key));
            }
        } else {
            record.VarTable.Set({record.Context, field.key}, 1);
        }
    }
}

// Builds patch bytes by hand.
class PatchBuilder {
public:
    PatchBuilder& U16(std::uint16_t v) {
        writer.WriteU16BE(v);
        return *this;
    }
    PatchBuilder& I32(std::int32_t v) {
        writer.WriteI32BE(v);
        return *this;
    }
    PatchBuilder& Byte(std::uint8_t v) {
        writer.WriteByte(v);
        return *this;
    }
    PatchBuilder& VarU32(std::uint32_t v) {
        VarInt::WriteVarIntU32(writer, v);
        return *this;
    }
    PatchBuilder& VarS32(std::int32_t v) {
        VarInt::WriteVarIntS32(writer, v);
        return *this;
    }
    PatchBuilder& Float(float v) {
        writer.WriteFloat(v);
        return *this;
    }
    // A var-int variable: negated key, value.
    PatchBuilder& VarIntVar(std::int32_t key, std::uint32_t value) { return VarS32(-key).VarU32(value); }
    // Any other variable: key, length, then what body writes.
    template <class Body>
    PatchBuilder& Framed(std::int32_t key, Body&& body) {
        // Taken before the key is written, because the length counts the key and the length field
        // as well as the body. Key 3000 zig-zags to 6000 and takes 2 bytes, so with the 2-byte
        // length and a 4-byte float the stored length is 8.
        const std::size_t start = writer.Length();
        VarS32(key);
        // The copy shares the buffer but keeps its own position, so it still points at the
        // placeholder after the body has moved the main writer on.
        ByteWriter slot = writer;
        U16(0);
        body(*this);
        slot.WriteU16BE(static_cast<std::uint16_t>(writer.Length() - start));
        return *this;
    }
    PatchBuilder& String(std::string_view text) {
        // The prefix is little-endian, unlike the frame length, and counts bytes, not characters.
        writer.WriteU16LE(static_cast<std::uint16_t>(text.size()));
        writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        return *this;
    }
    std::vector<std::uint8_t> Bytes() const { return writer.Bytes(); }

private:
    ByteWriter writer{1 << 20};
};

// Collects the protocol log for the life of the object.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the destructor must put the previous sink
        // back before the lines go away. Nested captures have to end in reverse order of creation.
        previous = ProtoLog::SetSink([this](std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { ProtoLog::SetSink(std::move(previous)); }
    bool Contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    ProtoLog::Sink previous;
};

}  // namespace TivProtoBroker::Testing
