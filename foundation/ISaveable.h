#pragma once

namespace Tessera {

// Anything that can write itself to the store.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual void Save() = 0;
};

}  // namespace Tessera
