/*
 * Fills the framework's sound library in two steps: OnCreate adds records that have ids but no
 * clips, and OnAssetsReady gives them clips from the bundle. Records and kEntries are matched by
 * position, so their order must agree.
 */
#include "games/lettergrid/world/shared_sounds.h"

#include <iterator>

#include "engine/assets/bundles.h"

namespace Tivra3PrimeLexitileJumblex {

void SharedSounds::SetVolume(float v) {
    volume = v;
    for (const auto& record : library->Sound2ds()) {
        for (TivProto::SoundVariation& variation : record->soundVariations) {
            // Equal minimum and maximum leave no spread, so each play has exactly this volume.
            variation.minVolume = variation.maxVolume = v;
        }
    }
}

namespace {

constexpr SharedSounds::Entry kEntries[] = {SharedSounds::kSettingsOpen};

}  // namespace

void SharedSounds::OnCreate() {
    // A library that already holds records is left as it is, which avoids duplicate ids.
    if (library->Sound2ds().empty()) {
        for (const Entry& entry : kEntries) {
            auto record = std::make_shared<TivProto::Sound2d>();
            record->id = std::string(entry.id);
            library->Sound2ds().push_back(std::move(record));
        }
    }
    SoundManager::OnCreate();
}

void SharedSounds::OnAssetsReady(Tivra3PrimeAPI::Tivra3PrimeLocalStorage&) {
    auto found = tivra::Bundles::Find(bundle);
    for (size_t i = 0; i < library->Sound2ds().size() && i < std::size(kEntries); ++i) {
        TivProto::Sound2d& record = *library->Sound2ds()[i];
        // Clearing first keeps a second call from adding the same clip twice. A sound absent from
        // the bundle leaves its record silent.
        record.soundVariations.clear();
        if (found && found->HasSound(kEntries[i].sound)) {
            record.soundVariations.push_back({.clip = found->Get(tivra::SoundId{bundle, kEntries[i].sound})});
        }
    }
    // The variations just made do not carry the volume set earlier, so it is applied again.
    SetVolume(volume);
}

}  // namespace Tivra3PrimeLexitileJumblex
