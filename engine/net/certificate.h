#pragma once
// A self-signed certificate made at run time, for the local services that only this process trusts.

#include <string>

namespace tivra {

struct Certificate {
    std::string certificatePem;
    std::string privateKeyPem;
};

// A certificate for "localhost" and 127.0.0.1, valid for a day, with a fresh P-256 key.
Certificate MakeLoopbackCertificate();

}  // namespace tivra
