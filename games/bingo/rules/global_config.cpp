/*
 * Picks the sound or voice key for a graded daub, a graded skip or a countdown tick. Good and okay
 * daubs, and okay and slow skips, go on to the by-count lookups, while the other grades have one
 * fixed key each. The results are references, not copies, so a key taken from this record must not
 * be kept longer than the record.
 */
#include "games/bingo/rules/global_config.h"

#include <algorithm>
#include <stdexcept>

namespace Tivra3PrimeLoteria {

const std::string& GlobalConfig::GetSoundDaubByCount(int goodDaubInRow) const {
    const std::string* keys[] = {&SoundGoodDaub_1, &SoundGoodDaub_2, &SoundGoodDaub_3, &SoundGoodDaub_4};
    // Counts of 0 and 1 both give the first note, 3 gives the third, and 4 or more stay on the
    // fourth.
    return *keys[size_t(std::clamp(goodDaubInRow - 1, 0, 3))];
}

const std::string& GlobalConfig::GetSoundSkipCount(int goodSkipInRow) const {
    const std::string* keys[] = {&SoundGoodSkip_1, &SoundGoodSkip_2, &SoundGoodSkip_3, &SoundGoodSkip_4,
                                 &SoundGoodSkip_5};
    return *keys[size_t(std::clamp(goodSkipInRow - 1, 0, 4))];
}

const std::string& GlobalConfig::SoundDaub(EDaubType daubType, int goodDaubInRow) const {
    switch (daubType) {
        case EDaubType::Perfect:
            return SoundPerfectDaub;
        case EDaubType::Good:
        case EDaubType::Okay:
            return GetSoundDaubByCount(goodDaubInRow);
        case EDaubType::Miss:
        case EDaubType::Wrong:
            return SoundWrongCard;
        case EDaubType::Late:
            return SoundLateDaub;
    }
    throw std::out_of_range("daubType");
}

const std::string& GlobalConfig::SoundSkip(ESkipType skipType, int goodSkipInRow) const {
    switch (skipType) {
        case ESkipType::Fast:
            return SoundPerfectSkip;
        case ESkipType::Okay:
        case ESkipType::Slow:
            return GetSoundSkipCount(goodSkipInRow);
        case ESkipType::Miss:
            return SoundWrongSkip;
    }
    throw std::out_of_range("skipType");
}

const std::string& GlobalConfig::CountdownVoice(int tick) const {
    // Static, because the caller receives a reference that has to outlive this call.
    static const std::string kNone;
    switch (tick) {
        case 1:
            return VOStartOne;
        case 2:
            return VOStartTwo;
        case 3:
            return VOStartThree;
        case 4:
            return VOLetsGo;
        default:
            return kNone;
    }
}

}  // namespace Tivra3PrimeLoteria
