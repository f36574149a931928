#include "foundation/JsonWrapper.h"

namespace Tessera {

OrderedJson JsonWrapper::Parse(const std::string& json) {
    size_t end = json.size();
    while (end > 0 && json[end - 1] == '\0') --end;
    return OrderedJson::parse(json.begin(), json.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace Tessera
