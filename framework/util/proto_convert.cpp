#include "framework/util/proto_convert.h"

#include <cmath>

namespace TivProto {

namespace {
float dpi = 0;
}

float ProtoConvert::DPI() {
    return dpi;
}
// A density that is no positive finite number is no report at all.
void ProtoConvert::SetDPI(float dotsPerInch) {
    dpi = std::isfinite(dotsPerInch) && dotsPerInch > 0 ? dotsPerInch : 0;
}

}  // namespace TivProto
