#pragma once
// Configuration and run-state values kept in numbered slots of the launch's value store, with a plain copy beside
// each one. Reads go to the store; displays refreshed every frame read the plain copy instead.
//
// A value takes its slot when it is created, and only while an SDK instance exists; slot numbers come from one
// counter for the whole process and are never reused.

#include <cstdint>
#include <string>

namespace Tivra3PrimeAPI {
class Tivra3PrimeSafeDataLocker;
}

namespace TivProto {

class DataLockerSlotCounter {
public:
    // The current number, then one more.
    static int32_t Next();
    static void Reset();
    static int32_t Peek();
};

namespace datalocker {
// The value store of the current SDK instance, or nullptr when there is none.
Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* Store();
bool InstanceExists();
}  // namespace datalocker

// Marks a value that takes its slot later, through Create(); the configuration record's own fields use it so
// that a derived record's fields are numbered before the base's.
struct DataLockerDeferred {};

template <typename T>
class DataLockerType {
public:
    int32_t slot = 0;

    virtual ~DataLockerType() = default;

    // The plain copy; never touches the store.
    const T& UnprotectedValue() const { return unprotected; }

    // Writes the store and the plain copy in one call.
    T Set(T value) {
        WriteProtected(value);
        unprotected = value;
        return value;
    }
    T Get() const { return ReadProtected(); }
    operator T() const { return ReadProtected(); }

    virtual std::string ToString() const = 0;
    virtual std::string UnsafeString() const = 0;

protected:
    DataLockerType() = default;
    virtual T ReadProtected() const = 0;
    virtual void WriteProtected(const T& value) = 0;

    T unprotected{};
};

class DataLockerInt final : public DataLockerType<int32_t> {
public:
    DataLockerInt() : DataLockerInt(0) {}
    explicit DataLockerInt(int32_t defaultValue) { Create(defaultValue); }
    explicit DataLockerInt(DataLockerDeferred) {}
    void Create(int32_t defaultValue);

    using DataLockerType::Set;
    int32_t Add(int32_t n) { return Set(int32_t(uint32_t(Get()) + uint32_t(n))); }
    int32_t Increment() { return Add(1); }
    int32_t Decrement() { return Add(-1); }

    std::string ToString() const override { return std::to_string(Get()); }
    std::string UnsafeString() const override { return std::to_string(unprotected); }

protected:
    int32_t ReadProtected() const override;
    void WriteProtected(const int32_t& value) override;
};

class DataLockerBool final : public DataLockerType<bool> {
public:
    DataLockerBool() : DataLockerBool(false) {}
    explicit DataLockerBool(bool defaultValue) { Create(defaultValue); }
    explicit DataLockerBool(DataLockerDeferred) {}
    void Create(bool defaultValue);

    std::string ToString() const override { return Get() ? "1" : "0"; }
    std::string UnsafeString() const override { return unprotected ? "1" : "0"; }

protected:
    // True only for a stored 1.
    bool ReadProtected() const override;
    void WriteProtected(const bool& value) override;
};

class DataLockerDouble final : public DataLockerType<double> {
public:
    DataLockerDouble() : DataLockerDouble(0.0) {}
    explicit DataLockerDouble(double defaultValue) { Create(defaultValue); }
    explicit DataLockerDouble(DataLockerDeferred) {}
    void Create(double defaultValue);

    double Add(double x) { return Set(Get() + x); }

    // The shortest text that reads back the same, always with '.'.
    std::string ToString() const override;
    std::string UnsafeString() const override;
    // By a numeric format such as "0.00" or "N1".
    std::string ToString(const std::string& format) const;
    std::string UnsafeString(const std::string& format) const;

protected:
    double ReadProtected() const override;
    void WriteProtected(const double& value) override;
};

class DataLockerString final : public DataLockerType<std::string> {
public:
    DataLockerString() : DataLockerString(std::string()) {}
    explicit DataLockerString(std::string defaultValue) { Create(std::move(defaultValue)); }
    explicit DataLockerString(const char* defaultValue) : DataLockerString(std::string(defaultValue)) {}
    explicit DataLockerString(DataLockerDeferred) {}
    void Create(std::string defaultValue);

    std::string ToString() const override { return Get(); }
    std::string UnsafeString() const override { return unprotected; }

protected:
    std::string ReadProtected() const override;
    void WriteProtected(const std::string& value) override;
};

}  // namespace TivProto
