/*
 * Defines the payloads that carry each change in the match-3 model to its listeners, and the
 * messages that carry player input back. Each event type ties one number from GameEventTypes to
 * its fields through ModelEvent, so a listener subscribes by number and then reads public members.
 * Events get their payload from the constructor, while input messages that have a payload are
 * built empty and filled by Init. Longer effects are spread over several types, such as begin,
 * shake, explode and end, and the end events carry no data, so a listener has to remember what the
 * earlier ones told it.
 */
#pragma once
// The model's numbered events (100000 to 100067) and the view's input messages (100000 to 100004). The model
// dispatches each event synchronously on the runtime's bus; the view only listens, and its moves come back as
// queued input messages.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/match3/rules/enums.h"
#include "legacy/event_hub.h"
#include "legacy/game_input.h"

namespace Tivra3PrimeMatch3 {

// A forward declaration is enough because MatchEvent only stores a pointer to it; code that reads
// the pattern needs the full type.
class MatchCase;

namespace GameEventTypes {
// The numbers are the identity of the events, so each must stay unique within this namespace.
// Their order says nothing about the order in which events are sent: kStartIntro, for example, has
// a higher number than kBoardIntro.
constexpr int kScoreUpdated = 100000;
constexpr int kGemCreation = 100001;
constexpr int kGemDestruction = 100002;
constexpr int kBoardIntro = 100003;
constexpr int kGemSelection = 100004;
constexpr int kGemSelectionClear = 100005;
constexpr int swapGemsEventType = 100006;
constexpr int kSimpleMatch = 100007;
constexpr int kGemFall = 100008;
constexpr int kPowerGemCreation = 100009;
constexpr int kPowerGemMatch = 100010;
constexpr int kPowerExplodeMainGem = 100011;
constexpr int kPowerExplodeRegularGem = 100012;
constexpr int powerShockvaveGemEventType = 100013;
constexpr int kStarGemCreation = 100014;
constexpr int kStarGemMatch = 100015;
constexpr int kStarShakeGem = 100016;
constexpr int kStarExplodeRegularGem = 100017;
constexpr int kStarExplodeMainGem = 100018;
constexpr int kStarGemBegin = 100019;
constexpr int kStarGemEnd = 100020;
constexpr int kHypercubeMatch = 100021;
constexpr int kHypercubeCreation = 100022;
constexpr int kHypercubeStart = 100023;
constexpr int kHypercubeEnd = 100024;
constexpr int kHypercubeHighlightGem = 100025;
constexpr int kHypercubeExplodeRegularGem = 100026;
constexpr int kHypercubeExplodeMainGem = 100027;
constexpr int kReshuffleExplodeGems = 100028;
constexpr int kReshuffleFillBoard = 100029;
constexpr int kDisplayScoreContext = 100030;
constexpr int kLevelComplete = 100031;
constexpr int kTimesUp = 100032;
constexpr int levelUpProgress = 100033;
constexpr int updateTimerEventType = 100034;
constexpr int kBoardIdle = 100035;
constexpr int kBoardIntroCompleted = 100036;
constexpr int kOpenPerformanceSettings = 100037;
constexpr int kStartIntro = 100038;
constexpr int kPowerUpMeterFill = 100039;
constexpr int kPowerUpStateChange = 100040;
constexpr int kPowerStarBegin = 100041;
constexpr int kPowerStarExplodeMainGem = 100042;
constexpr int kPowerStarExplodeRegularGem = 100043;
constexpr int kPowerStarShakeGem = 100044;
constexpr int kPowerStarEnd = 100045;
constexpr int kHypercubeXSpecialStart = 100046;
constexpr int kHypercubeXSpecialEnd = 100047;
constexpr int kHypercubeXSpecialHighlightGem = 100048;
constexpr int kShowTooltip = 100049;
constexpr int kHideTooltip = 100050;
constexpr int kShowReminder = 100051;
constexpr int kHideReminder = 100052;
constexpr int kBlockCreation = 100053;
constexpr int kBlockDestruction = 100054;
constexpr int powerUpUpdateTimerEventType = 100055;
constexpr int kBoardSizeChange = 100056;
constexpr int kTimesUpShakeGems = 100057;
constexpr int kGeneralTimerUpdate = 100058;
// This name is also the stem of ComboSwapEvent, but the constant lives in its own namespace, so
// the two don't clash.
constexpr int ComboSwap = 100059;
constexpr int kRocketGemCreation = 100060;
constexpr int kRocketGemMatch = 100061;
constexpr int kRocketExplodeGem = 100062;
constexpr int kRocketDirectionChange = 100063;
constexpr int kBlocksThresholdCleared = 100064;
constexpr int kMatch = 100065;
constexpr int kRocketExplodeEdgeGem = 100066;
constexpr int GemUpgrade = 100067;
}  // namespace GameEventTypes

namespace GameInputMessageTypes {
// These values repeat those of the first five events. The two ranges stay apart because messages
// derive from ModelInput and events from ModelEvent, so a bare number is meaningless without
// knowing which kind it belongs to.
constexpr int GemSelect = 100000;
constexpr int GemSwap = 100001;
constexpr int HintPressed = 100002;
constexpr int PowerUpPressed = 100003;
constexpr int GemDoubleTap = 100004;
}  // namespace GameInputMessageTypes

// One gem and the cell it is in, copied at the time of sending. The value doesn't follow the gem
// if it moves later.
struct GemPositionVO {
    int Column = 0;
    int Row = 0;
    std::string GemId;
    // Compares column, row and id together, so the same gem in another cell counts as different.
    // To find a gem wherever it is, compare GemId alone.
    bool operator==(const GemPositionVO&) const = default;
};

// A path from one cell to another. Code fills it by position, with both columns first and then
// both rows, so reordering these fields would still compile but mix up the coordinates. A move
// from column 2, row 3 to column 3, row 3 is written 2, 3, 3, 3.
struct GemMovementVO {
    int ColumnStart = 0;
    int ColumnEnd = 0;
    int RowStart = 0;
    int RowEnd = 0;
    std::string GemId;
    // In the same time unit as the model's clock. SwapGA passes 166, ComboSwapGA 210 and
    // BoardIntroGA 1000.
    int Duration = 0;
};

// Has the shape of GemPositionVO but is a separate type, so a block can't be passed where a gem is
// expected. It defines no equality.
struct BlockPositionVO {
    int Column = 0;
    int Row = 0;
    std::string BlockId;
};

// Each event and input message has its number fixed with its type (`ID` for listeners).
template <int Id>
using ModelEvent = Tivra3PrimeLegacy::NumberedEvent<Id>;
// Input numbers go through a different base from the events, which is what lets the two ranges
// overlap.
template <int Id>
using ModelInput = Tivra3PrimeLegacy::NumberedInput<Id>;

// Score, level and progress.
struct ScoreUpdatedEvent : ModelEvent<GameEventTypes::kScoreUpdated> {
    // In an initialiser such as increment(increment) the outer name is the member and the inner
    // one the parameter; the same pattern is used throughout. Four ints in a row mean that the
    // compiler won't notice swapped arguments.
    ScoreUpdatedEvent(int increment, int score, int combo, int currentLevel, ScoreUpdateSource source)
        : increment(increment), score(score), combo(combo), currentLevel(currentLevel), source(source) {}
    int increment, score, combo, currentLevel;
    ScoreUpdateSource source;
};
struct DisplayScoreContextEvent : ModelEvent<GameEventTypes::kDisplayScoreContext> {
    // The list is taken by value and moved into the member, so a caller that passes a temporary or
    // uses std::move pays for no copy of the strings. The other events with strings or lists do
    // the same.
    DisplayScoreContextEvent(std::vector<std::string> gemIds, int score, GemColor color)
        : gemIds(std::move(gemIds)), score(score), color(color) {}
    std::vector<std::string> gemIds;
    int score;
    GemColor color;
};
struct LevelCompleteEvent : ModelEvent<GameEventTypes::kLevelComplete> {
    // Two ints are followed by two bools, so exchanging either pair compiles without a warning;
    // check the order at each call.
    LevelCompleteEvent(int newLevel, int duration, bool partyTime, bool hasReachedTargetLevel)
        : newLevel(newLevel), duration(duration), partyTime(partyTime), hasReachedTargetLevel(hasReachedTargetLevel) {}
    int newLevel, duration;
    bool partyTime, hasReachedTargetLevel;
};
struct LevelUpProgressEvent : ModelEvent<GameEventTypes::levelUpProgress> {
    // An int passed first converts to float silently, so swapped arguments would still compile.
    LevelUpProgressEvent(float progressPercentage, int duration)
        : progressPercentage(progressPercentage), duration(duration) {}
    float progressPercentage;
    int duration;
};

// Gems, selection and moves.
struct GemCreationEvent : ModelEvent<GameEventTypes::kGemCreation> {
    // The direction has no default, so the sender has to supply one for gems that aren't rockets
    // as well.
    GemCreationEvent(std::string gemId, GemColor color, GemType type, RocketDirection direction)
        : _gemId(std::move(gemId)), _gemColor(color), _gemType(type), _rocketDirection(direction) {}
    std::string _gemId;
    GemColor _gemColor;
    GemType _gemType;
    RocketDirection _rocketDirection;
};
struct GemDestructionEvent : ModelEvent<GameEventTypes::kGemDestruction> {
    // Only the id is sent, without a position, so a listener has to find its own object for the
    // gem by that id.
    GemDestructionEvent(std::string gemId, bool playDestroyAnimation)
        : gemId(std::move(gemId)), playDestroyAnimation(playDestroyAnimation) {}
    std::string gemId;
    bool playDestroyAnimation;
};
struct GemSelectionEvent : ModelEvent<GameEventTypes::kGemSelection> {
    // Being explicit, the constructor keeps a bare position from turning into a selection event by
    // accident.
    explicit GemSelectionEvent(GemPositionVO position) : gemSpacePosition(std::move(position)) {}
    GemPositionVO gemSpacePosition;
};
// Names no gem: the number is the whole message, and it applies to whatever selection the listener
// holds.
struct GemSelectionClearEvent : ModelEvent<GameEventTypes::kGemSelectionClear> {};
struct GemSwapEvent : ModelEvent<GameEventTypes::swapGemsEventType> {
    // Sent by SwapGA as it starts, before the two spaces exchange their gems. Each id appears
    // twice, once on its own and once inside the movement, and SwapGA fills both from the same
    // gem. When a swap is undone the gems arrive in reverse order, so the former B is now A.
    GemSwapEvent(std::string gemAId, GemMovementVO gemAMovement, std::string gemBId, GemMovementVO gemBMovement,
                 bool isSwapBack)
        : gemAId(std::move(gemAId)),
          gemAMovement(std::move(gemAMovement)),
          gemBId(std::move(gemBId)),
          gemBMovement(std::move(gemBMovement)),
          isSwapBack(isSwapBack) {}
    std::string gemAId;
    GemMovementVO gemAMovement;
    std::string gemBId;
    GemMovementVO gemBMovement;
    // True for the return trip that SwapGA starts when the first swap left both gems still locked
    // by it.
    bool isSwapBack;
};
struct ComboSwapEvent : ModelEvent<GameEventTypes::ComboSwap> {
    // Unlike GemSwapEvent this has no separate ids; they are read from GemId in each movement.
    // ComboSwapGA sends two mirrored paths, the first from a to b and the second from b to a.
    ComboSwapEvent(GemMovementVO a, GemMovementVO b) : gemAMovement(std::move(a)), gemBMovement(std::move(b)) {}
    GemMovementVO gemAMovement, gemBMovement;
};
struct SimpleMatchEvent : ModelEvent<GameEventTypes::kSimpleMatch> {
    explicit SimpleMatchEvent(std::vector<GemPositionVO> gems) : gems(std::move(gems)) {}
    std::vector<GemPositionVO> gems;
};
struct MatchEvent : ModelEvent<GameEventTypes::kMatch> {
    // Only the pointer is copied. The event neither owns nor deletes the pattern, so a listener
    // that keeps the event must not outlive the object behind it.
    MatchEvent(std::vector<std::string> gems, const MatchCase* pattern)
        : gemsInvolvedInMatch(std::move(gems)), matchPattern(pattern) {}
    std::vector<std::string> gemsInvolvedInMatch;
    const MatchCase* matchPattern;
};
struct GemFallEvent : ModelEvent<GameEventTypes::kGemFall> {
    // Sent by FallGA when its delay is over. The order is column, start row, end row, distance,
    // acceleration, start speed and time. FallGA gives distance, acceleration and speed in
    // millimetre units and time in milliseconds, so a listener that works in rows has to convert
    // by the size of a space.
    GemFallEvent(std::string gemId, int x_column, int yo_row, int yf_row, int s, int a, int vo, int t, bool isNewGem)
        : gemId(std::move(gemId)),
          x_column(x_column),
          yo_row(float(yo_row)),
          yf_row(yf_row),
          s(s),
          a_inSpaceBySecondSQ(a),
          vo_inSpaceBySecond(vo),
          t_inMilliseconds(t),
          isNewGem(isNewGem) {}
    std::string gemId;
    int x_column;
    // Converted from the int argument, so it starts out as a whole row. For a new gem it lies
    // above the top of the board.
    float yo_row;
    int yf_row, s, a_inSpaceBySecondSQ, vo_inSpaceBySecond, t_inMilliseconds;
    bool isNewGem;
    // Not a constructor argument: every event starts at 0, and another value has to be assigned
    // after construction.
    float startAlpha = 0;
};
struct RocketDirectionChangeEvent : ModelEvent<GameEventTypes::kRocketDirectionChange> {
    RocketDirectionChangeEvent(std::string id, RocketDirection d) : rocketGemId(std::move(id)), rocketDirection(d) {}
    std::string rocketGemId;
    RocketDirection rocketDirection;
};
struct GemUpgradeEvent : ModelEvent<GameEventTypes::GemUpgrade> {
    // Both ranks have the same type, with the old one first; swapped arguments would compile and
    // report the upgrade backwards.
    GemUpgradeEvent(std::string gemId, GemType oldRank, GemType newRank)
        : gemId(std::move(gemId)), oldRank(oldRank), newRank(newRank) {}
    std::string gemId;
    GemType oldRank, newRank;
};

// Board, intro and idle.
struct StartIntroEvent : ModelEvent<GameEventTypes::kStartIntro> {
    explicit StartIntroEvent(int introDuration) : introDuration(introDuration) {}
    int introDuration;
};
struct BoardIntroEvent : ModelEvent<GameEventTypes::kBoardIntro> {
    // BoardIntroGA sends one movement for each gem on the board, each starting ten rows above its
    // final cell.
    BoardIntroEvent(std::vector<GemMovementVO> movements, IntroContext context, int level, bool reached)
        : gemMovements(std::move(movements)), introContext(context), level(level), hasReachedTargetLevel(reached) {}
    std::vector<GemMovementVO> gemMovements;
    IntroContext introContext;
    int level;
    // BoardIntroGA sets this when the level has reached the target, and leaves it false when the
    // target is -1.
    bool hasReachedTargetLevel;
};
struct BoardIntroCompletedEvent : ModelEvent<GameEventTypes::kBoardIntroCompleted> {
    // BoardIntroGA sends this for the LevelUp context only, so a listener shouldn't wait for it
    // after other intros.
    explicit BoardIntroCompletedEvent(IntroContext context) : boardIntroCompletedContext(context) {}
    IntroContext boardIntroCompletedContext;
};
struct BoardIdleEvent : ModelEvent<GameEventTypes::kBoardIdle> {
    // Sent by FillBoardTask after the level-up check. With true the task ends right after sending.
    // With false more may follow in the same run, such as a queued time-out or a reshuffle, so
    // false doesn't promise a quiet board.
    explicit BoardIdleEvent(bool isLevelUp) : isLevelUp(isLevelUp) {}
    bool isLevelUp;
};
struct BoardSizeChangeEvent : ModelEvent<GameEventTypes::kBoardSizeChange> {
    // One type serves both growth and reduction, told apart by isBoardExtension. The three ints
    // are column, row and duration, in that order.
    BoardSizeChangeEvent(bool isBoardExtension, int columnIndex, int rowIndex, int duration,
                         std::vector<std::string> gemIdsToRemove)
        : isBoardExtension(isBoardExtension),
          columnIndex(columnIndex),
          rowIndex(rowIndex),
          duration(duration),
          gemIdsToRemove(std::move(gemIdsToRemove)) {}
    bool isBoardExtension;
    int columnIndex, rowIndex, duration;
    // May be empty; the type doesn't tie its contents to isBoardExtension.
    std::vector<std::string> gemIdsToRemove;
};
struct BlocksThresholdClearedEvent : ModelEvent<GameEventTypes::kBlocksThresholdCleared> {};
struct BlockCreationEvent : ModelEvent<GameEventTypes::kBlockCreation> {
    // Takes the whole position record, so the block's id travels inside it and not as a separate
    // argument.
    BlockCreationEvent(BlockPositionVO position, bool isFromSet)
        : blockPositionVO(std::move(position)), isFromSet(isFromSet) {}
    BlockPositionVO blockPositionVO;
    bool isFromSet;
};
struct BlockDestructionEvent : ModelEvent<GameEventTypes::kBlockDestruction> {
    explicit BlockDestructionEvent(std::string blockId) : blockId(std::move(blockId)) {}
    std::string blockId;
};
struct ReshuffleExplodeGemsEvent : ModelEvent<GameEventTypes::kReshuffleExplodeGems> {
    // The ids come first as an argument but are stored last. Members are initialised in the order
    // of their declaration, which is why the initialisers follow the fields and not the
    // parameters.
    ReshuffleExplodeGemsEvent(std::vector<std::string> gemIds, int shakeDuration, int explodeDuration)
        : shakeDuration(shakeDuration), explodeDuration(explodeDuration), gemIds(std::move(gemIds)) {}
    int shakeDuration, explodeDuration;
    std::vector<std::string> gemIds;
};
struct ReshuffleFillBoardEvent : ModelEvent<GameEventTypes::kReshuffleFillBoard> {
    // Carries full paths and not just ids, so the start and end cell of each gem come with the
    // event.
    explicit ReshuffleFillBoardEvent(std::vector<GemMovementVO> movements) : gemMovements(std::move(movements)) {}
    std::vector<GemMovementVO> gemMovements;
};

// Power gem.
struct PowerGemCreationEvent : ModelEvent<GameEventTypes::kPowerGemCreation> {
    explicit PowerGemCreationEvent(GemPositionVO gem) : powerGem(std::move(gem)) {}
    GemPositionVO powerGem;
};
struct PowerGemMatchEvent : ModelEvent<GameEventTypes::kPowerGemMatch> {
    // The match events for power, star, rocket and hypercube share this shape: one main gem and
    // the gems drawn into it. Nothing here checks whether the main gem is also in the list;
    // GemPositionVO's equality lets a listener test for it.
    PowerGemMatchEvent(GemPositionVO gem, std::vector<GemPositionVO> gems)
        : powerGem(std::move(gem)), gemsToIncorporate(std::move(gems)) {}
    GemPositionVO powerGem;
    std::vector<GemPositionVO> gemsToIncorporate;
};
struct PowerExplodeMainGemEvent : ModelEvent<GameEventTypes::kPowerExplodeMainGem> {
    // The two flags are independent and of the same type: the first marks the kind of combo, the
    // second which of its gems this is.
    PowerExplodeMainGemEvent(GemPositionVO gem, bool powerXPower, bool secondary)
        : gemSpacePosition(std::move(gem)),
          isPowerXPowerComboSwap(powerXPower),
          isSecondaryMainGemFromComboSwap(secondary) {}
    GemPositionVO gemSpacePosition;
    bool isPowerXPowerComboSwap, isSecondaryMainGemFromComboSwap;
};
struct PowerExplodeRegularGemEvent : ModelEvent<GameEventTypes::kPowerExplodeRegularGem> {
    // The exploding gem comes first and the gem that set it off second. Both are GemPositionVO, so
    // a swap wouldn't be caught when compiling.
    PowerExplodeRegularGemEvent(GemPositionVO gem, GemPositionVO main)
        : gemPositionVO(std::move(gem)), mainGemPositionVO(std::move(main)) {}
    GemPositionVO gemPositionVO, mainGemPositionVO;
};
struct PowerShockwaveRegularGemEvent : ModelEvent<GameEventTypes::powerShockvaveGemEventType> {
    // Gives one cell plus acceleration, start speed and time. Unlike GemFallEvent it has no
    // distance and no end row, so the motion has to be worked out from these values.
    PowerShockwaveRegularGemEvent(std::string gemId, int x, int y, int a, int vo, int t)
        : gemId(std::move(gemId)),
          x_column(x),
          y_row(y),
          a_inSpaceBySecondSQ(a),
          vo_inSpaceBySecond(vo),
          t_inMilliseconds(t) {}
    std::string gemId;
    int x_column, y_row, a_inSpaceBySecondSQ, vo_inSpaceBySecond, t_inMilliseconds;
};

// Star gem.
struct StarGemCreationEvent : ModelEvent<GameEventTypes::kStarGemCreation> {
    explicit StarGemCreationEvent(GemPositionVO gem) : starGem(std::move(gem)) {}
    GemPositionVO starGem;
};
struct StarGemMatchEvent : ModelEvent<GameEventTypes::kStarGemMatch> {
    StarGemMatchEvent(GemPositionVO gem, std::vector<GemPositionVO> gems)
        : starGem(std::move(gem)), gemsToIncorporate(std::move(gems)) {}
    GemPositionVO starGem;
    std::vector<GemPositionVO> gemsToIncorporate;
};
struct StarGemBeginEvent : ModelEvent<GameEventTypes::kStarGemBegin> {
    // The two lists are independent: they can differ in length, either may be empty, and their
    // entries aren't pairs of coordinates.
    StarGemBeginEvent(GemPositionVO gem, int duration, std::vector<int> extraColumns, std::vector<int> extraRows)
        : starGem(std::move(gem)),
          duration(duration),
          extraColumns(std::move(extraColumns)),
          extraRows(std::move(extraRows)) {}
    GemPositionVO starGem;
    int duration;
    std::vector<int> extraColumns, extraRows;
};
struct StarShakeGemEvent : ModelEvent<GameEventTypes::kStarShakeGem> {
    // Refers to one gem by id, so shaking several gems takes one event for each.
    StarShakeGemEvent(std::string gemId, int duration) : gemId(std::move(gemId)), duration(duration) {}
    std::string gemId;
    int duration;
};
struct StarExplodeRegularGemEvent : ModelEvent<GameEventTypes::kStarExplodeRegularGem> {
    explicit StarExplodeRegularGemEvent(GemPositionVO gem) : gemPositionVO(std::move(gem)) {}
    GemPositionVO gemPositionVO;
};
struct StarExplodeMainGemEvent : ModelEvent<GameEventTypes::kStarExplodeMainGem> {
    // Same payload as StarExplodeRegularGemEvent. Only the number tells the main gem from the
    // others, so a listener has to subscribe to both.
    explicit StarExplodeMainGemEvent(GemPositionVO gem) : gemPositionVO(std::move(gem)) {}
    GemPositionVO gemPositionVO;
};
// Names no gem. A listener that must clean up after a particular star has to keep it from
// StarGemBeginEvent.
struct StarGemEndEvent : ModelEvent<GameEventTypes::kStarGemEnd> {};

// Hypercube.
struct HypercubeCreationEvent : ModelEvent<GameEventTypes::kHypercubeCreation> {
    // The cell is given as two plain ints, with the score as a third behind them, so the order
    // matters.
    HypercubeCreationEvent(std::string gemId, int x, int y, int creationScore)
        : gemId(std::move(gemId)), spaceX(x), spaceY(y), creationScore(creationScore) {}
    std::string gemId;
    int spaceX, spaceY, creationScore;
};
struct HypercubeMatchEvent : ModelEvent<GameEventTypes::kHypercubeMatch> {
    HypercubeMatchEvent(GemPositionVO gem, std::vector<GemPositionVO> gems)
        : mainGem(std::move(gem)), gemsToIncorporate(std::move(gems)) {}
    GemPositionVO mainGem;
    std::vector<GemPositionVO> gemsToIncorporate;
};
struct HypercubeStartEvent : ModelEvent<GameEventTypes::kHypercubeStart> {
    // Opens the sequence that HypercubeEndEvent closes. The id is given here because the closing
    // event has none.
    HypercubeStartEvent(std::string id, int col, int row) : hypercubeGemId(std::move(id)), col(col), row(row) {}
    std::string hypercubeGemId;
    int col, row;
};
struct HypercubeHighlightGemEvent : ModelEvent<GameEventTypes::kHypercubeHighlightGem> {
    // The highlighted gem is first and the cube second; both have the same type.
    HypercubeHighlightGemEvent(GemPositionVO gem, GemPositionVO cube, int duration)
        : gem(std::move(gem)), hypercubeGem(std::move(cube)), duration(duration) {}
    GemPositionVO gem, hypercubeGem;
    int duration;
};
struct HypercubeExplodeRegularGemEvent : ModelEvent<GameEventTypes::kHypercubeExplodeRegularGem> {
    HypercubeExplodeRegularGemEvent(std::string gemId, int col, int row)
        : gemId(std::move(gemId)), col(col), row(row) {}
    std::string gemId;
    int col, row;
};
struct HypercubeExplodeMainGemEvent : ModelEvent<GameEventTypes::kHypercubeExplodeMainGem> {
    // Here the cell comes before the id, while HypercubeExplodeRegularGemEvent takes the id first.
    HypercubeExplodeMainGemEvent(int col, int row, std::string gemId, bool isComboSwap)
        : col(col), row(row), gemId(std::move(gemId)), isComboSwap(isComboSwap) {}
    int col, row;
    std::string gemId;
    bool isComboSwap;
};
struct HypercubeEndEvent : ModelEvent<GameEventTypes::kHypercubeEnd> {};

// Rocket gem.
struct RocketGemCreationEvent : ModelEvent<GameEventTypes::kRocketGemCreation> {
    // The direction is separate because GemPositionVO holds only cell and id. A later change
    // arrives as RocketDirectionChangeEvent.
    RocketGemCreationEvent(GemPositionVO gem, RocketDirection d) : rocketGem(std::move(gem)), rocketDirection(d) {}
    GemPositionVO rocketGem;
    RocketDirection rocketDirection;
};
struct RocketGemMatchEvent : ModelEvent<GameEventTypes::kRocketGemMatch> {
    RocketGemMatchEvent(GemPositionVO gem, std::vector<GemPositionVO> gems)
        : rocketGem(std::move(gem)), gemsToIncorporate(std::move(gems)) {}
    GemPositionVO rocketGem;
    std::vector<GemPositionVO> gemsToIncorporate;
};
struct RocketExplodeGemEvent : ModelEvent<GameEventTypes::kRocketExplodeGem> {
    // The two bools are split by the direction, in the arguments as in the fields. A direction is
    // sent even when isRocketGem is false.
    RocketExplodeGemEvent(GemPositionVO gem, bool isRocketGem, RocketDirection d, bool rocketXStar)
        : gemPositionVO(std::move(gem)),
          isRocketGem(isRocketGem),
          rocketDirection(d),
          isRocketXStarCombo(rocketXStar) {}
    GemPositionVO gemPositionVO;
    bool isRocketGem;
    RocketDirection rocketDirection;
    bool isRocketXStarCombo;
};
struct RocketExplodeEdgeGemEvent : ModelEvent<GameEventTypes::kRocketExplodeEdgeGem> {
    // Has no direction, unlike RocketExplodeGemEvent, so a listener that needs one has to know it
    // from elsewhere.
    RocketExplodeEdgeGemEvent(GemPositionVO gem, bool isRocketGem, bool rocketXRocket)
        : gemPositionVO(std::move(gem)), isRocketGem(isRocketGem), isRocketXRocketComboSwap(rocketXRocket) {}
    GemPositionVO gemPositionVO;
    bool isRocketGem, isRocketXRocketComboSwap;
};

// Combos of special gems.
struct PowerStarBeginEvent : ModelEvent<GameEventTypes::kPowerStarBegin> {
    // Keeps the main gem available to listeners, as PowerStarEndEvent won't repeat it.
    PowerStarBeginEvent(GemPositionVO gem, int duration) : mainGem(std::move(gem)), duration(duration) {}
    GemPositionVO mainGem;
    int duration;
};
struct PowerStarShakeGemEvent : ModelEvent<GameEventTypes::kPowerStarShakeGem> {
    PowerStarShakeGemEvent(std::string gemId, int duration) : gemId(std::move(gemId)), duration(duration) {}
    std::string gemId;
    int duration;
};
struct PowerStarExplodeRegularGemEvent : ModelEvent<GameEventTypes::kPowerStarExplodeRegularGem> {
    explicit PowerStarExplodeRegularGemEvent(GemPositionVO gem) : gemPositionVO(std::move(gem)) {}
    GemPositionVO gemPositionVO;
};
struct PowerStarExplodeMainGemEvent : ModelEvent<GameEventTypes::kPowerStarExplodeMainGem> {
    explicit PowerStarExplodeMainGemEvent(GemPositionVO gem) : mainGem(std::move(gem)) {}
    GemPositionVO mainGem;
};
struct PowerStarEndEvent : ModelEvent<GameEventTypes::kPowerStarEnd> {};
struct HypercubeXSpecialStartEvent : ModelEvent<GameEventTypes::kHypercubeXSpecialStart> {
    // Like HypercubeStartEvent but with the type to convert to, under its own number, so listeners
    // to one don't hear the other.
    HypercubeXSpecialStartEvent(std::string id, int col, int row, GemType conversion)
        : hypercubeGemId(std::move(id)), col(col), row(row), conversionType(conversion) {}
    std::string hypercubeGemId;
    int col, row;
    GemType conversionType;
};
struct HypercubeXSpecialHighlightGemEvent : ModelEvent<GameEventTypes::kHypercubeXSpecialHighlightGem> {
    // Matches HypercubeHighlightGemEvent field for field; the separate type exists only through
    // its number.
    HypercubeXSpecialHighlightGemEvent(GemPositionVO gem, GemPositionVO cube, int duration)
        : gem(std::move(gem)), hypercubeGem(std::move(cube)), duration(duration) {}
    GemPositionVO gem, hypercubeGem;
    int duration;
};
struct HypercubeXSpecialEndEvent : ModelEvent<GameEventTypes::kHypercubeXSpecialEnd> {};

// Time.
struct TimeUpdateEvent : ModelEvent<GameEventTypes::updateTimerEventType> {
    // Carrying the previous value lets a listener notice a limit that was passed between two
    // updates. With previous 10500 and left 9800 the mark of 10000 has been crossed, though
    // neither value equals it.
    TimeUpdateEvent(int left, int previous) : gameTimeLeft(left), previousGameTimeLeft(previous) {}
    int gameTimeLeft, previousGameTimeLeft;
};
struct GeneralTimerUpdateEvent : ModelEvent<GameEventTypes::kGeneralTimerUpdate> {
    // With both the time left and the full duration, a listener can work out a fraction without
    // remembering the start: 250 left of 1000 is a quarter. A duration of 0 must be ruled out
    // before dividing.
    GeneralTimerUpdateEvent(int left, int duration, TimerReason reason)
        : timeLeft(left), duration(duration), timerReason(reason) {}
    int timeLeft, duration;
    TimerReason timerReason;
};
struct PowerUpTimeUpdateEvent : ModelEvent<GameEventTypes::powerUpUpdateTimerEventType> {
    PowerUpTimeUpdateEvent(int left, PowerUpType type) : timeLeft(left), powerUpType(type) {}
    int timeLeft;
    PowerUpType powerUpType;
};
struct TimesUpEvent : ModelEvent<GameEventTypes::kTimesUp> {};
struct TimesUpShakeGemsEvent : ModelEvent<GameEventTypes::kTimesUpShakeGems> {
    // The list is the first argument but the last field, as in ReshuffleExplodeGemsEvent. The
    // three durations are total, shake and explode, and nothing here checks that they add up.
    TimesUpShakeGemsEvent(std::vector<GemPositionVO> gems, int total, int shake, int explode)
        : totalDuration(total), shakeDuration(shake), explodeDuration(explode), gems(std::move(gems)) {}
    int totalDuration, shakeDuration, explodeDuration;
    std::vector<GemPositionVO> gems;
};

// Powerups, tooltips and reminders.
struct PowerUpMeterFillEvent : ModelEvent<GameEventTypes::kPowerUpMeterFill> {
    // Fill and duration convert into each other silently, so swapped arguments would compile and
    // cut the fill down to a whole number.
    PowerUpMeterFillEvent(float fill, int duration, PowerUpType type)
        : fillProgress(fill), duration(duration), powerUp(type) {}
    float fillProgress;
    int duration;
    PowerUpType powerUp;
};
struct PowerUpStateChangeEvent : ModelEvent<GameEventTypes::kPowerUpStateChange> {
    explicit PowerUpStateChangeEvent(PowerUpState state) : state(state) {}
    PowerUpState state;
};
struct ShowTooltipEvent : ModelEvent<GameEventTypes::kShowTooltip> {
    // The gem id and direction are required for every tooltip type, so the sender has to pass some
    // value even where a type has no use for them.
    ShowTooltipEvent(TooltipType type, int duration, std::string gemId, SuggestedSwapDirection direction)
        : tooltipType(type), duration(duration), gemId(std::move(gemId)), swapDirection(direction) {}
    TooltipType tooltipType;
    int duration;
    std::string gemId;
    SuggestedSwapDirection swapDirection;
};
// Doesn't say which tooltip to hide, so it applies to whatever the listener is showing.
struct HideTooltipEvent : ModelEvent<GameEventTypes::kHideTooltip> {};
struct ShowReminderEvent : ModelEvent<GameEventTypes::kShowReminder> {
    explicit ShowReminderEvent(PowerUpType type) : powerUpType(type) {}
    PowerUpType powerUpType;
};
struct HideReminderEvent : ModelEvent<GameEventTypes::kHideReminder> {};
// Declared for the view; the model never sends it.
struct OpenPerformanceSettingsEvent : ModelEvent<GameEventTypes::kOpenPerformanceSettings> {};

// Input messages. The pointer record is the engine's touch, passed through to telemetry.
struct PointerEventData {
    float x = 0;
    float y = 0;
};

// Filled by Init and not by a constructor. A message sent without Init has an empty gem id and no
// pointer record.
struct GemSelectInputMessage : ModelInput<GameInputMessageTypes::GemSelect> {
    // Overwrites both fields, so calling it again without a pointer clears the earlier one and
    // leaves nothing stale.
    void Init(std::string id, std::shared_ptr<PointerEventData> pointer = nullptr) {
        gemID = std::move(id);
        pointerEventData = std::move(pointer);
    }
    std::string ToString() const override { return "GemSelectInputMessage"; }
    std::string gemID;
    // Shared ownership keeps the record alive while the message waits in the queue. It is null
    // when the caller gave none, so test it before use.
    std::shared_ptr<PointerEventData> pointerEventData;
};

struct GemSwapInputMessage : ModelInput<GameInputMessageTypes::GemSwap> {
    // The step is stored exactly as given, without limiting its size or checking that a neighbour
    // exists there; that is left to whoever handles the message.
    void Init(std::string id, int dx, int dy, std::shared_ptr<PointerEventData> pointer = nullptr) {
        gemID = std::move(id);
        swapDirectionX = dx;
        swapDirectionY = dy;
        pointerEventData = std::move(pointer);
    }
    std::string ToString() const override { return "GemSwapInputMessage"; }
    std::string gemID;
    int swapDirectionX = 0;
    int swapDirectionY = 0;
    std::shared_ptr<PointerEventData> pointerEventData;
};

// Has no payload and no Init, so it is complete as soon as it is built.
struct HintPressedInputMessage : ModelInput<GameInputMessageTypes::HintPressed> {
    std::string ToString() const override { return "HintPressedInputMessage"; }
};

// Says only that a press took place; which powerup it concerns has to come from the receiver's own
// state.
struct PowerUpPressedInputMessage : ModelInput<GameInputMessageTypes::PowerUpPressed> {
    std::string ToString() const override { return "PowerUpPressedInputMessage"; }
};

// Has the same fields as GemSelectInputMessage, so only the number tells a double tap from a
// selection.
struct GemDoubleTapInputMessage : ModelInput<GameInputMessageTypes::GemDoubleTap> {
    void Init(std::string id, std::shared_ptr<PointerEventData> pointer = nullptr) {
        gemID = std::move(id);
        pointerEventData = std::move(pointer);
    }
    std::string ToString() const override { return "GemDoubleTapInputMessage"; }
    std::string gemID;
    std::shared_ptr<PointerEventData> pointerEventData;
};

}  // namespace Tivra3PrimeMatch3
