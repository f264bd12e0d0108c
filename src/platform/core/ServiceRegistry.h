#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/TypeSlot.h"

namespace bulwark {

// The services one engine holds by type (preference store, analytics and haptics SDKs, ...),
// found in constant time. A service is either provided (held, owned elsewhere) or owned by the
// registry, which frees owned ones newest first when the engine ends.
//   engine.Services().Provide<PrefsStore>(&store);
//   PrefsStore* store = engine.Services().Find<PrefsStore>();   // null when there is none
//   PrefsStore& sure = engine.Services().Get<PrefsStore>();     // asserts that there is one
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    ~ServiceRegistry() { Clear(); }

    // Replaces the service of type T (null takes it out).
    template <class T>
    void Provide(T* service) {
        const size_t slot = TypeSlot::Of<T>();
        if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
        services_[slot] = service;
    }

    template <class T>
    T& Own(std::unique_ptr<T> service) {
        T& ref = *service;
        owned_.push_back(std::shared_ptr<void>(std::move(service)));
        Provide<T>(&ref);
        return ref;
    }

    template <class T>
    T* Find() const {
        const size_t slot = TypeSlot::Of<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

    template <class T>
    T& Get() const {
        T* service = Find<T>();
        BULWARK_ASSERT(service, std::string("the engine has no ") + typeid(T).name() + " service");
        return *service;
    }

    void Clear() {
        services_.clear();
        while (!owned_.empty()) owned_.pop_back();
    }

private:
    std::vector<void*> services_;  // by TypeSlot
    std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace bulwark
