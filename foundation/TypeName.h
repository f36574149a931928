#pragma once
// The simple name of a type (no namespace, no enclosing class), as log lines and
// record keys use it: Tessera::SimpleTypeName<GameManager>() == "GameManager".
#include <string>
#include <typeinfo>

namespace Tessera {

// Demangled name with namespaces and enclosing classes removed (template arguments kept).
std::string SimpleTypeNameOf(const std::type_info& type);

template <class T> const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeNameOf(typeid(T));
    return name;
}

}  // namespace Tessera
