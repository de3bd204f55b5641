#include "framework/platform/android_link.h"

namespace TivProto {

namespace {
std::shared_ptr<AndroidLink>& Slot() {
    static std::shared_ptr<AndroidLink> link;
    return link;
}
std::vector<AndroidLink::Request>& Requests() {
    static std::vector<AndroidLink::Request> requests;
    return requests;
}
}  // namespace

std::shared_ptr<AndroidLink> AndroidLink::Current() {
    return Slot();
}
void AndroidLink::Install(std::shared_ptr<AndroidLink> link) {
    Slot() = std::move(link);
}
void AndroidLink::Record(Request request) {
    // A host may play entry after entry in one process: only the latest requests are kept.
    auto& requests = Requests();
    if (requests.size() >= kRecordedLimit) {
        requests.erase(requests.begin(), requests.begin() + long(requests.size() - kRecordedLimit + 1));
    }
    requests.push_back(std::move(request));
}
const std::vector<AndroidLink::Request>& AndroidLink::Recorded() {
    return Requests();
}
void AndroidLink::ClearRecorded() {
    Requests().clear();
}

}  // namespace TivProto
