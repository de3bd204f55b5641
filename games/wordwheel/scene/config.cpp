/*
 * Registers the game's launch settings as editable fields, each with a record key and a default.
 * The constructor creates the values and ListFields then describes those same members.
 */
#include "games/wordwheel/scene/config.h"

#include "games/wordwheel/rules/constants.h"

namespace RotawordTivra3Prime::Client {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;
namespace C = Model::Constants;

DataLockerConfig::DataLockerConfig() {
    // Each starting value here appears again as the default in ListFields, such as 10 for
    // SpinSeconds; change both together or the two defaults disagree.
    GameMode.Create(0);
    SpinSeconds.Create(10);
    GuessSeconds.Create(15);
    SolveSeconds.Create(30);
    BonusSeconds.Create(30);
    TossUpRounds.Create(3);
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    // The last argument lists the accepted values; the four time fields pass none.
    fields.Add("GameMode", GameMode, JoinRecordOverrideAttribute("GM", 0, "0,1,2,3"));
    fields.Add("SpinSeconds", SpinSeconds, StartRecordOverrideAttribute(C::SPINNING_TIME_OVERRIDE, 10));
    fields.Add("GuessSeconds", GuessSeconds, StartRecordOverrideAttribute(C::GUESS_TIME_OVERRIDE, 15));
    fields.Add("SolveSeconds", SolveSeconds, StartRecordOverrideAttribute(C::SOLVE_TIME_OVERRIDE, 30));
    fields.Add("BonusSeconds", BonusSeconds, StartRecordOverrideAttribute(C::BONUS_ROUND_TIME_OVERRIDE, 30));
    fields.Add("TossUpRounds", TossUpRounds, StartRecordOverrideAttribute(C::TOSS_UP_TOTAL_ROUNDS_SR_KEY, 3, "1,2,3"));
}

}  // namespace RotawordTivra3Prime::Client
