#pragma once

#include <string_view>

namespace tivra {

enum class AssetKind { Sprite, Sound, Music, Text, Font };

// Names an asset of one kind inside one bundle. The build writes a constant of this type for every name a
// bundle holds (generated/bundles/<bundle>.h), so code can only name assets that exist.
template <AssetKind kind>
struct AssetId {
    std::string_view bundle;
    std::string_view name;

    friend constexpr bool operator==(const AssetId&, const AssetId&) = default;
};

using SpriteId = AssetId<AssetKind::Sprite>;
using SoundId = AssetId<AssetKind::Sound>;
using MusicId = AssetId<AssetKind::Music>;
using TextId = AssetId<AssetKind::Text>;
using FontId = AssetId<AssetKind::Font>;

}  // namespace tivra
