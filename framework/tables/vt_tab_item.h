// What a table row class implements, and the interface of table managers.
#pragma once

#include "engine/core/resources.h"

namespace Vantor {

// Marker of a table record.
class ITabItem {
public:
    virtual ~ITabItem() = default;
};

template <class TKey1>
class ITabItemWith1Key : public ITabItem {
public:
    virtual TKey1 GetKey1() const = 0;
};

template <class TKey1, class TKey2>
class ITabItemWith2Key : public ITabItemWith1Key<TKey1> {
public:
    virtual TKey2 GetKey2() const = 0;
};

class IConfigManager {
public:
    virtual ~IConfigManager() = default;
    // Loads one table from its text resource; true on success.
    virtual bool Init(const eng::TextAsset* text) = 0;
};

}  // namespace Vantor
