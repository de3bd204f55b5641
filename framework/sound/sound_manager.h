#pragma once
// The scene's sound and music service; the scene root finds it when there is one.

#include "framework/core/proto_comp.h"

namespace TivProto {

class SoundManager : public ProtoComp {};

}  // namespace TivProto
