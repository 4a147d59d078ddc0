#pragma once

/// The lobby's device-side record of the daily shop offers (the free gold claims, the two daily
/// deals and the last free egg), reached through GameData::myShopData, which nothing assigns.
/// Its fields and day rules come with the lobby's shop-day records.
class UserShopData {};
