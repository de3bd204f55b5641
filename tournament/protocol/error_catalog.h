/*
 * Keeps codes and texts together as compile-time views of string literals, so they need no set-up
 * and stay valid for the whole run. A code and its text are tied by their names here and, for the
 * pairs in its table, by GetRejectionMessage. The other texts are reached by using the constant
 * directly. Line breaks inside the texts are part of the value and reach whatever displays them.
 */
#pragma once

#include <string_view>

namespace TivProtoBroker {

// Error codes of the tournament service and the texts shown for them. Prefixes: GRJ join rejected, NGS no game
// session, NCO no connection, SEO server error, GTO game time-out, GER game error.
struct ProtoBrokerErrorCatalog {
    // Also what GetRejectionMessage returns for a code it does not list, an empty one included.
    static constexpr std::string_view GENERIC_ERROR_MESSAGE =
        "Something went wrong on our end. \nPlease try again or check back later.";
    static constexpr std::string_view FATAL_ERROR_MESSAGE =
        "There was an issue when processing the results of this tournament.";
    // The lookup does not cover this code: GetRejectionMessage("GER001") gives the generic text,
    // so a caller that wants the launch text below uses its constant.
    static constexpr std::string_view FAIL_TO_LOAD_GAME_ERROR_CODE = "GER001";
    static constexpr std::string_view FAIL_TO_LOAD_GAME_ERROR_MESSAGE =
        "There was an error trying to launch the game.\nPlease make sure there is an internet connection, and try "
        "again.";
    // The first sentence of the text above, without the advice to check the connection and try
    // again.
    static constexpr std::string_view FAIL_TO_LOAD_GAME_QUIT_MESSAGE = "There was an error trying to launch the game.";
    static constexpr std::string_view NOT_ENOUGH_PLAYER_TITLE = "This tournament is cancelled";
    // Tells the player that a paid entry has already been refunded, so it suits a cancellation
    // where that has been done.
    static constexpr std::string_view NOT_ENOUGH_PLAYER_MESSAGE =
        "Not enough players joined so the tournament is not able to kick off. Don't worry - if you paid to enter, "
        "you've already been refunded.";
    static constexpr std::string_view NOT_ENOUGH_PLAYER_BTN_LABEL = "Browse other tournaments";
    static constexpr std::string_view TOURNAMENT_ALREADY_CLOSED_TITLE = "Time ran out!";
    // Promises that the last score counts, so it does not suit a player who never got a score
    // recorded.
    static constexpr std::string_view TOURNAMENT_ALREADY_CLOSED_MESSAGE =
        "The tournament continued while \nyou were away, but your last score is \nlocked in.";
    static constexpr std::string_view TOURNAMENT_ALREADY_CLOSED_BUTTON_LABEL = "View leaderboard";
    static constexpr std::string_view GAME_SESSION_CAPACITY_ERROR_MESSAGE =
        "Our servers are at capacity. \nPlease try again in a few minutes.";
    // This value and the next are whole words rather than a prefix and a number, so code that
    // sorts errors by their first three letters has to treat them separately.
    static constexpr std::string_view GAME_SESSION_CAPACITY_EXCEEDED = "GAMELIFT_FLEET_CAPACITY_EXCEEDED";
    static constexpr std::string_view GAME_SESSION_LIMIT_EXCEEDED = "GAMELIFT_LIMIT_EXCEEDED";
    // The NGS codes, and the NCO codes after them, have no text of their own here and come out of
    // the lookup as the generic message.
    static constexpr std::string_view GAME_SESSION_CONNECTION_ISSUE = "NGS001";
    static constexpr std::string_view GAME_SESSION_REQUEST_NO_CONNECTION = "NGS002";
    static constexpr std::string_view GAME_SESSION_REQUEST_TIMEOUT = "NGS003";
    static constexpr std::string_view GAME_SESSION_CONNECTION_NEVER_CONNECTED = "NGS004";
    static constexpr std::string_view CONNECTION_CODE = "NCO001";
    static constexpr std::string_view DRIVER_INIT_FAILURE = "NCO002";
    static constexpr std::string_view CONNECTION_INIT_FAILURE = "NCO003";
    // Listed in the lookup together with the join rejections, so a shutdown code can be passed to
    // GetRejectionMessage too.
    static constexpr std::string_view SERVER_SHUTDOWN_CODE = "SEO001";
    static constexpr std::string_view SERVER_SHUTDOWN_MESSAGE = "Server went down.";
    static constexpr std::string_view GAME_HARD_TIMEOUT_CODE = "GTO003";
    static constexpr std::string_view GAME_HARD_TIMEOUT_MESSAGE =
        "Oops, you ran out of time and didn't complete the game before the round ended.";
    // The soft time-out has its own code but the same wording as the hard one. The two texts are
    // separate constants, so an edit to one does not reach the other.
    static constexpr std::string_view GAME_SOFT_TIMEOUT_CODE = "GTO004";
    static constexpr std::string_view GAME_SOFT_TIMEOUT_MESSAGE =
        "Oops, you ran out of time and didn't complete the game before the round ended.";
    static constexpr std::string_view GAME_REJECT_ALREADY_CONN_CODE = "GRJ001";
    static constexpr std::string_view GAME_REJECT_ALREADY_CONN_MESSAGE =
        "Client is connecting but is already connected to server.";
    static constexpr std::string_view GAME_REJECT_NOT_ACTIVE_CODE = "GRJ002";
    static constexpr std::string_view GAME_REJECT_NOT_ACTIVE_MESSAGE = "Tournament is no longer active.";
    static constexpr std::string_view GAME_REJECT_CLOSED_CODE = "GRJ003";
    static constexpr std::string_view GAME_REJECT_CLOSED_MESSAGE = "Cannot Join Closed Tournament.\nPlease Try Another";
    static constexpr std::string_view GAME_REJECT_COMPLETED_CODE = "GRJ004";
    static constexpr std::string_view GAME_REJECT_COMPLETED_MESSAGE =
        "Cannot Join Completed Tournament.\nPlease Try Another";
    static constexpr std::string_view GAME_REJECT_ABORTED_CODE = "GRJ005";
    static constexpr std::string_view GAME_REJECT_ABORTED_MESSAGE =
        "Cannot Join Aborted Tournament.\nPlease Try Another";
    static constexpr std::string_view GAME_REJECT_MALFORMED_MSS_CODE = "GRJ006";
    static constexpr std::string_view GAME_REJECT_MALFORMED_MSS_MESSAGE = "Malformed Join Message";
    static constexpr std::string_view GAME_REJECT_INVALID_GAME_SESSION_CODE = "GRJ007";
    static constexpr std::string_view GAME_REJECT_INVALID_GAME_SESSION_MESSAGE =
        "Trying to connect to a non-active Tournament";
    static constexpr std::string_view GAME_REJECT_INVALID_TOURNAMENT_CODE = "GRJ008";
    static constexpr std::string_view GAME_REJECT_INVALID_TOURNAMENT_MESSAGE =
        "Trying to connect to a invalid Tournament";
    // Has no text beside it; the lookup answers it with the generic message.
    static constexpr std::string_view GAME_REJECT_UNAUTHORIZED = "GRJ009";
    // An unknown reason is itself a listed code. GRJ500 gives the joining text below, whereas a
    // code missing from the table, such as GRJ999, gives GENERIC_ERROR_MESSAGE.
    static constexpr std::string_view GAME_REJECT_UNKNOWN_CODE = "GRJ500";
    static constexpr std::string_view GAME_REJECT_UNKNOWN_MESSAGE = "Something went wrong joining Tournament.";
    static constexpr std::string_view GAME_REJECT_INVALID_VERSION_CODE = "GRJ505";
    static constexpr std::string_view GAME_REJECT_INVALID_VERSION_MESSAGE =
        "Your version of the app is out of date.\nPlease install the latest update to connect to the server.";
    // The opposite case of the text above: the app is too new rather than too old. No separate
    // code stands next to it, so the caller has to choose between the two by comparing versions.
    static constexpr std::string_view GAME_REJECT_UNSUPPORTED_VERSION_MESSAGE =
        "You're on a newer, unsupported version.\nPlease contact support for assistance.";
    // Concerns another player holding the same entry id, unlike GRJ001, where the client itself is
    // already connected.
    static constexpr std::string_view GAME_REJECT_DUPLICATE_TOURNAMENT_INSTANCE_ENTRY_ID_CODE = "GRJ507";
    static constexpr std::string_view GAME_REJECT_DUPLICATE_TOURNAMENT_INSTANCE_ENTRY_ID_MESSAGE =
        "Another player already joined with this tournament-instance-entry-id. \nPlease try again or check back later";
    static constexpr std::string_view GAME_REJECT_BOOTED_CODE = "GRJ508";
    static constexpr std::string_view GAME_REJECT_BOOTED_MESSAGE = "Booted for Inactivity";

    // The text for a code, compared exactly; any code not listed gets the generic message.
    static std::string_view GetRejectionMessage(std::string_view code);
};

}  // namespace TivProtoBroker
