#pragma once
// The vocabulary between the receive path, the pages and the main window: every application
// message identifier with its name. The main window's message table routes exactly these.

#include <span>

#include "FcNotifications.h"
#include "RequestMessages.h"

struct CatalogueEntry {
    unsigned id;
    const char* name;
};

/// Every identifier, in ascending order.
std::span<const CatalogueEntry> MessageCatalogue();

/// The name of id, or null for an identifier outside the catalogue.
const char* MessageName(unsigned id);
