#pragma once

class ServerDatabase;

/// Lays out a new store, or brings an older one up to the current schema: each migration runs
/// once, in order, in a transaction of its own, and the store records the last one applied
/// (SQLite's user_version), so a store of any earlier version of the server opens.
void MigrateSchema(ServerDatabase& database);
