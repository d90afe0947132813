/*
 * Keeps owned components in insertion order, which decides both lookup and destruction.
 */
#include "forms/Component.h"

namespace forms {

TComponent::~TComponent() {
    DestroyComponents();
}

void TComponent::DestroyComponents() {
    // One at a time from the back, as clear() promises no order.
    while (!FComponents.empty())
        FComponents.pop_back();
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
    // Direct children only; with duplicate names the first inserted wins.
    for (const auto& Component : FComponents)
        if (Component->Name() == Name)
            return Component.get();
    return nullptr;
}

void TComponent::Adopt(std::unique_ptr<TComponent> Component) {
    Component->FOwner = this;
    FComponents.push_back(std::move(Component));
}

} // namespace forms
