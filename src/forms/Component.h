// Ownership and names: an owner destroys what it owns, and finds it by name.
#pragma once

#include "forms/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {

class TComponent : public TObject {
public:
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Destroys the owned components, the last one inserted first, so children go before the
    // containers they sit in.
    ~TComponent() override;

    const std::string& Name() const { return FName; }
    virtual void SetName(std::string Value) { FName = std::move(Value); }

    TComponent* Owner() const { return FOwner; }

    // Takes ownership; the owner keeps it until the owner itself goes.
    template <class T> T& InsertComponent(std::unique_ptr<T> Component) {
        T& Result = *Component;
        Adopt(std::move(Component));
        return Result;
    }
    void DestroyComponents();

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index).get(); }
    TComponent* FindComponent(std::string_view Name) const;

protected:
    TComponent() = default;

private:
    void Adopt(std::unique_ptr<TComponent> Component);

    TComponent* FOwner = nullptr;
    std::string FName;
    std::vector<std::unique_ptr<TComponent>> FComponents;
};

} // namespace forms
