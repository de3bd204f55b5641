#pragma once
// What a match remembers: a record per hole and per shot with the points each earned, the putts of a putting hole,
// and the final score.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "games/common/systems/event_channel.h"
#include "games/golf/course/surface_type.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/flow/record_value.h"
#include "games/golf/physics/ball_moment.h"
#include "games/golf/physics/shot_params.h"

namespace Tivra3PrimeGolf {

enum class EEndgameType : int { CompleteCourse = 0, Abort = 1, Timeout = 2, Walkoff = 3 };

enum class EStrokesVersusPar : int {
    HoleInOne = 0,
    AlbatrossMinus = 1,
    Eagle = 2,
    Birdie = 3,
    Par = 4,
    Bogey = 5,
    DoubleBogey = 6,
    TripleBogey = 7,
    TripleBogeyPlus = 8,
};

enum class EPuttingGreenDifficulty : int { Near = 0, Mid = 1, Long = 2, VeryLong = 3 };
enum class EPuttingGreenQuality : int { Bad = 0, Okay = 1, Good = 2, Great = 3, Amazing = 4 };

// A list of records held by shared ownership: a hole's shots, the match's holes and the final score's list hold the
// same objects, so a record keeps its place (and its listeners) however its list grows, and the score reads what
// the round wrote. It reads like a vector of the records themselves.
template <typename T>
class RecordList {
    using Items = std::vector<std::shared_ptr<T>>;

    template <typename Base, typename Value>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iter() = default;
        explicit Iter(Base base) : it(base) {}
        reference operator*() const { return **it; }
        pointer operator->() const { return it->get(); }
        reference operator[](difference_type n) const { return *it[n]; }
        Iter& operator++() {
            ++it;
            return *this;
        }
        Iter operator++(int) { return Iter(it++); }
        Iter& operator--() {
            --it;
            return *this;
        }
        Iter operator--(int) { return Iter(it--); }
        Iter& operator+=(difference_type n) {
            it += n;
            return *this;
        }
        Iter& operator-=(difference_type n) {
            it -= n;
            return *this;
        }
        Iter operator+(difference_type n) const { return Iter(it + n); }
        Iter operator-(difference_type n) const { return Iter(it - n); }
        friend Iter operator+(difference_type n, const Iter& i) { return i + n; }
        difference_type operator-(const Iter& other) const { return it - other.it; }
        bool operator==(const Iter& other) const { return it == other.it; }
        auto operator<=>(const Iter& other) const { return it <=> other.it; }

    private:
        Base it{};
    };

public:
    using value_type = T;
    using iterator = Iter<typename Items::iterator, T>;
    using const_iterator = Iter<typename Items::const_iterator, const T>;

    RecordList() = default;
    // New records made from plain ones (copies), in order.
    RecordList(std::vector<T> records) {
        for (T& record : records) {
            push_back(std::move(record));
        }
    }
    RecordList(std::initializer_list<T> records) {
        for (const T& record : records) {
            push_back(record);
        }
    }

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    T& operator[](size_t i) { return *items[i]; }
    const T& operator[](size_t i) const { return *items[i]; }
    T& at(size_t i) { return *items.at(i); }
    const T& at(size_t i) const { return *items.at(i); }
    T& front() { return *items.front(); }
    const T& front() const { return *items.front(); }
    T& back() { return *items.back(); }
    const T& back() const { return *items.back(); }
    iterator begin() { return iterator(items.begin()); }
    iterator end() { return iterator(items.end()); }
    const_iterator begin() const { return const_iterator(items.begin()); }
    const_iterator end() const { return const_iterator(items.end()); }

    // A new record made from the given one (a copy), at the end.
    T& push_back(T record) { return Add(std::make_shared<T>(std::move(record))); }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        return Add(std::make_shared<T>(std::forward<Args>(args)...));
    }
    // The record itself, shared with whoever holds it already.
    T& Add(std::shared_ptr<T> record) {
        items.push_back(std::move(record));
        return *items.back();
    }
    std::shared_ptr<T> Shared(size_t i) const { return items.at(i); }
    std::shared_ptr<T> SharedBack() const { return items.back(); }
    void resize(size_t n) {
        while (items.size() > n) {
            items.pop_back();
        }
        while (items.size() < n) {
            items.push_back(std::make_shared<T>());
        }
    }
    void clear() { items.clear(); }

private:
    Items items;
};

struct PlayerHoleData;

struct PuttSequenceData {
    int startIndex = 0;
    int flagIndex = 0;
    float distanceFt = 0;
    EPuttingGreenDifficulty difficulty = EPuttingGreenDifficulty::Near;
};

// Points and measurements of the records are kept in protected value containers (RecordValue); states, times,
// moments and flags of the player's own moves stay plain.
struct PlayerShotData {
    // Added for a shot being set up, struck, then at rest or holed. A penalty record stays in PreShot.
    enum class EState : int { Init = 0, PreShot = 1, Live = 2, Complete = 3 };
    EState state = EState::Init;
    ShotParams shotParams;
    bool isPenaltyStroke = false;
    RecordInt shotIndex{0};
    bool complete = false;
    RecordInt drivePoints{0};
    RecordInt driveBonusPoints{0};
    RecordInt driveDistYards{0};
    RecordInt onGreenPoints{0};
    RecordInt onGreenBonusPoints{0};
    RecordFloat onGreenFeetToPin{0};
    RecordInt bonusPoints{0};
    bool hitHardCollider = false;
    bool hitSoftCollider = false;
    RecordBool cartPathBounce{false};
    RecordValue<TivProto::DataLockerInt, ESurfaceType> idleSurface{ESurfaceType::_INVALID};
    std::optional<BallMoment> ballApexMoment, ballCarryMoment, ballIdleMoment;
    RecordBool puttingGreenHoled{false};
    RecordFloat puttingGreenCloseness{0};
    RecordInt puttingGreenPoints{0};
    RecordFloat turboNearestMoment{1e9f};
    RecordBool turboDriveHoled{false};
    RecordInt turboDriveOOB{0};
    RecordFloat turboDriveCloseness{0};
    RecordInt turboDrivePoints{0};
    // The player dragged the aim point for this shot, and when (game time) the last drag ended.
    bool movedAimPoint = false;
    float moveAimPointTime = 0;
    // The player moved the stance slider before the shot; when (game time) the shot was taken, its pull let go.
    bool movedStanceSlider = false;
    float takeShotTime = 0;
    // Strokes this record charges beyond the stroke itself: 1 on a penalty record.
    RecordInt penaltyStrokesTaken{0};
    // The hole the record belongs to; none for a record made outside a round.
    std::weak_ptr<PlayerHoleData> holeData;
    std::shared_ptr<PlayerHoleData> HoleData() const { return holeData.lock(); }

    // Told whenever the record changes: when it completes, or when a writer says so.
    // Listeners may join a record they only read.
    mutable Tivra3PrimeCommon::EventChannel<const PlayerShotData&> changed;
    void EmitChanged() { changed.Raise(*this); }
    // The ball at rest or holed (`complete` is set apart, once the shot has ended through its outro).
    void Complete() {
        state = EState::Complete;
        EmitChanged();
    }
};

struct PlayerHoleData {
    // Created, begun at once when the hole starts, completed by the hole's end whatever its kind.
    enum class EState : int { Init = 0, Live = 1, Complete = 2 };
    EState state = EState::Init;
    RecordInt holeIndex{0};
    RecordInt teeIndex{0};
    RecordInt flagIndex{0};
    RecordInt rangeTargetSetIndex{-1};
    int par = 0;
    float parTime = 60;
    RecordFloat windX{0}, windZ{0};
    RecordList<PlayerShotData> shots;
    bool complete = false;
    EEndgameType endgameType = EEndgameType::CompleteCourse;
    RecordInt strokesTakenPoints{0};
    RecordInt drivePoints{0};
    RecordInt driveBonusPoints{0};
    RecordInt driveDistYards{0};
    ESurfaceType driveBonusSurface = ESurfaceType::_INVALID;
    RecordInt onGreenPoints{0};
    RecordInt onGreenBonusPoints{0};
    RecordFloat onGreenFeetToPin{0};
    RecordInt chipInBonusPoints{0};
    RecordDouble chipInRunDistance{0};  // nothing measures it yet; kept for the hole summary's shape
    RecordInt bonusPoints{0};
    RecordInt totalPoints{0};
    std::optional<BallMoment> ballDriveScoreMoment, ballOnGreenScoreMoment;
    RecordFloat timeTaken{0};
    RecordFloat parTimeError{0};
    // Game time (seconds) at which the hole began and completed.
    float beginTime = 0;
    float completeTime = 0;

    // Strokes on the hole, penalty strokes included: a stroke counts once it is struck, so a shot being set up is
    // on the list of records but not yet among the strokes.
    // Told whenever the record changes: as the hole begins and ends, and when a writer says so (speed golf's clock
    // each frame).
    mutable Tivra3PrimeCommon::EventChannel<const PlayerHoleData&> changed;
    void EmitChanged() { changed.Raise(*this); }
    void Begin(float gameTime) {
        state = EState::Live;
        beginTime = gameTime;
        EmitChanged();
    }
    void Complete(EEndgameType endedAs, float gameTime) {
        state = EState::Complete;
        complete = true;
        completeTime = gameTime;
        endgameType = endedAs;
        EmitChanged();
    }

    int StrokesTaken() const {
        int strokes = 0;
        for (const PlayerShotData& shot : shots) {
            strokes += shot.state != PlayerShotData::EState::PreShot || shot.isPenaltyStroke ? 1 : 0;
        }
        return strokes;
    }
    // The records on the list, the one being set up among them.
    int ShotRecordCount() const { return int(shots.size()); }
};

// A match's result: its hole records are the round's own, not copies.
struct GameScore {
    EEndgameType endgameType = EEndgameType::CompleteCourse;
    EGameMode mode = EGameMode::Standard;
    RecordInt totalScore{0};
    RecordList<PlayerHoleData> holes;
};

}  // namespace Tivra3PrimeGolf
