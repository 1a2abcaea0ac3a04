#pragma once

class Store;

// Registers the nineteen record adapters in their fixed order (the order
// decides which adapter writes a value that fits several). StoreError when
// one of their type ids is taken already.
void registerRecordAdapters(Store &store);
