/*
 * Forwards each read to one replaceable function shared by the whole program.
 */
#include "progression/RemoteValueSource.h"

#include <utility>

namespace {
// Built on first use, so Set works even during static initialisation.
RemoteValueSource::Source& CurrentSource() {
    static RemoteValueSource::Source source;
    return source;
}
}  // namespace

double RemoteValueSource::Get(const std::string& key, double defaultValue) {
    const Source& source = CurrentSource();
    return source ? source(key, defaultValue) : defaultValue;
}

void RemoteValueSource::Set(Source source) { CurrentSource() = std::move(source); }
