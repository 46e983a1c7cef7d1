#pragma once
// The vocabulary between the receive path, the pages and the main window: every application
// message with its name and its sender, from WindowMessages.def. The main window's message table
// routes exactly these.

#include <span>

#include "WindowMessages.h"

struct CatalogueEntry {
    unsigned id;
    const char* name;
    MessageSender sender;
};

/// Every message, in ascending order of id.
std::span<const CatalogueEntry> MessageCatalogue();

/// The name of id, or null for an identifier outside the catalogue.
const char* MessageName(unsigned id);
