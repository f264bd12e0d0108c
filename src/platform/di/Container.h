#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

namespace bulwark {

// The scene's dependency container: single shared instances bound by type.
class Container {
public:
    template <class T>
    void BindInstance(T* instance) {
        bindings_[std::type_index(typeid(T))] = instance;
    }

    template <class T>
    bool HasBinding() const {
        return bindings_.count(std::type_index(typeid(T))) != 0;
    }

    // The bound instance, or nullptr (and an error in the log) when nothing is bound.
    template <class T>
    T* Resolve() const {
        auto it = bindings_.find(std::type_index(typeid(T)));
        if (it == bindings_.end()) {
            ReportMissing(typeid(T).name());
            return nullptr;
        }
        return static_cast<T*>(it->second);
    }

    template <class T>
    T* TryResolve() const {
        auto it = bindings_.find(std::type_index(typeid(T)));
        return it == bindings_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void Clear() { bindings_.clear(); }

private:
    static void ReportMissing(const char* typeName);
    std::unordered_map<std::type_index, void*> bindings_;
};

}  // namespace bulwark
