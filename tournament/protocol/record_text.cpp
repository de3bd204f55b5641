// Debug dumps of record trees.

#include "tournament/protocol/codec.h"

namespace TivProtoBroker {
namespace {

// Walks the schema's rows in table order and calls itself for each child record, one indent level
// (four spaces) deeper. Text is appended, so earlier content stays.
void AppendRecord(const BaseRepData& record, std::string& text, int indent, bool withVersions) {
    const std::string pad(static_cast<std::size_t>(indent) * 4, ' ');
    for (const auto& field : record.Schema().fields) {
        text += pad;
        text += field.name;
        if (withVersions) {
            // This counter belongs to the variable as a whole. Counters of list elements are kept
            // under a context combined from Context and the key, so they do not show here.
            text += '[' + std::to_string(record.VarTable.Peek({record.Context, field.key})) + ']';
        }
        auto& mutableRecord = const_cast<BaseRepData&>(record);  // the accessors are shared with the reader
        switch (field.kind) {
            case FieldKind::List: {
                text += ": ";
                for (std::size_t i = 0; i < field.list->count(record); ++i) {
                    // The comma goes before every element but the first, giving "1,2,3"; an empty
                    // list prints nothing after the colon.
                    text += i ? "," : "";
                    field.list->print(record, i, text);
                }
                text += '\n';
                break;
            }
            case FieldKind::KeySet: {
                text += ": ";
                const auto keys = field.dict->keys(record);
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    text += (i ? "," : "") + std::to_string(keys[i]);
                }
                text += '\n';
                break;
            }
            case FieldKind::Dictionary:
                text += '\n';
                for (std::int32_t key : field.dict->keys(record)) {
                    text += pad + field.dict->SingleName + '[' + std::to_string(key) + "]\n";
                    // The result of find is used without a null check: the key was just taken from
                    // this same dictionary, and printing removes nothing.
                    AppendRecord(*field.dict->find(mutableRecord, key), text, indent + 1, withVersions);
                }
                break;
            default:
                text += ": ";
                field.value->print(record, text);
                text += '\n';
                break;
        }
    }
}

}  // namespace

void ProtoBrokerAuto::GenerateVarVersionTableText(const BaseRepData& record, std::string& text, int indent) {
    AppendRecord(record, text, indent, true);
}

std::string ProtoBrokerAuto::ValuesText(const BaseRepData& record) {
    std::string text;
    // Leaves the versions out, so records with equal values are not told apart by their counters.
    AppendRecord(record, text, 0, false);
    return text;
}

}  // namespace TivProtoBroker
