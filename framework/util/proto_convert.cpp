#include "framework/util/proto_convert.h"

namespace TivProto {

namespace {
float dpi = 0;
}

float ProtoConvert::DPI() {
    return dpi;
}
void ProtoConvert::SetDPI(float dotsPerInch) {
    dpi = dotsPerInch;
}

}  // namespace TivProto
