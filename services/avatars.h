#pragma once
// The players' pictures that the content stand-in serves under /avatars/<id>: a head and shoulders on a two-tone
// backdrop, its colours, hair, glasses and expression drawn from the id, as PNG bytes.

#include <cstdint>
#include <vector>

namespace tivra_services {

std::vector<std::uint8_t> AvatarPng(std::uint32_t id, int size = 128);

}  // namespace tivra_services
