#pragma once
// The interface's two invisible touch areas are the family's: an InputForwarder raises an event for each pointer and
// drag callback over its rectangle (the accelerate button's hold); an InputCatcher swallows the touches over its
// rectangle and hands them to the nearest handler above it (a button it widens).

#include "games/common/input/input_forwarder.h"

namespace Tivra3PrimeLoteria {

using Tivra3PrimeCommon::DescribePointerEvent;
using Tivra3PrimeCommon::InputCatcher;
using Tivra3PrimeCommon::InputForwarder;

}  // namespace Tivra3PrimeLoteria
