#include "MessageCatalogue.h"

#include <algorithm>

namespace {

constexpr CatalogueEntry kCatalogue[] = {
#define ORVEL_MESSAGE(id, name, sender, handler) {name, #name, MessageSender::sender},
#include "WindowMessages.def"
};

constexpr bool StrictlyAscending() {
    for (std::size_t i = 1; i < std::size(kCatalogue); ++i)
        if (kCatalogue[i - 1].id >= kCatalogue[i].id) return false;
    return true;
}
static_assert(StrictlyAscending(), "one line per identifier, in ascending order");

}  // namespace

std::span<const CatalogueEntry> MessageCatalogue() { return kCatalogue; }

const char* MessageName(unsigned id) {
    const auto it = std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), id,
                                     [](const CatalogueEntry& e, unsigned key) { return e.id < key; });
    return (it != std::end(kCatalogue) && it->id == id) ? it->name : nullptr;
}
