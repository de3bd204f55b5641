/*
 * Maps a service code to its player-facing text by scanning a constant table, with a generic text
 * as the fallback.
 */
#include "tournament/protocol/error_catalog.h"

#include <array>
#include <utility>

namespace TivProtoBroker {

std::string_view ProtoBrokerErrorCatalog::GetRejectionMessage(std::string_view code) {
    using C = ProtoBrokerErrorCatalog;
    // The size is spelled out, so a new pair means raising the 12 as well: too many pairs do not
    // compile, while too few leave a pair of empty views that an empty code would match.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kMessages = {{
        {C::GAME_REJECT_ALREADY_CONN_CODE, C::GAME_REJECT_ALREADY_CONN_MESSAGE},
        {C::GAME_REJECT_NOT_ACTIVE_CODE, C::GAME_REJECT_NOT_ACTIVE_MESSAGE},
        {C::GAME_REJECT_CLOSED_CODE, C::GAME_REJECT_CLOSED_MESSAGE},
        {C::GAME_REJECT_COMPLETED_CODE, C::GAME_REJECT_COMPLETED_MESSAGE},
        {C::GAME_REJECT_ABORTED_CODE, C::GAME_REJECT_ABORTED_MESSAGE},
        {C::GAME_REJECT_MALFORMED_MSS_CODE, C::GAME_REJECT_MALFORMED_MSS_MESSAGE},
        {C::GAME_REJECT_INVALID_GAME_SESSION_CODE, C::GAME_REJECT_INVALID_GAME_SESSION_MESSAGE},
        {C::GAME_REJECT_INVALID_TOURNAMENT_CODE, C::GAME_REJECT_INVALID_TOURNAMENT_MESSAGE},
        {C::GAME_REJECT_UNKNOWN_CODE, C::GAME_REJECT_UNKNOWN_MESSAGE},
        {C::GAME_REJECT_DUPLICATE_TOURNAMENT_INSTANCE_ENTRY_ID_CODE,
         C::GAME_REJECT_DUPLICATE_TOURNAMENT_INSTANCE_ENTRY_ID_MESSAGE},
        {C::GAME_HARD_TIMEOUT_CODE, C::GAME_HARD_TIMEOUT_MESSAGE},
        {C::SERVER_SHUTDOWN_CODE, C::SERVER_SHUTDOWN_MESSAGE},
    }};
    for (const auto& [known, message] : kMessages) {
        // Compares the characters, case included, so "grj001" does not match "GRJ001".
        if (known == code) {
            return message;
        }
    }
    // Like the other results, this views a string literal, so the caller may keep it.
    return C::GENERIC_ERROR_MESSAGE;
}

}  // namespace TivProtoBroker
