#pragma once

/// Reports the player to the game platform's analytics. Stateless.
class GameAnalytic {
public:
    GameAnalytic() = delete;

    /// Sets the platform's analytics user data: the user level is GameData's cleared stage (not
    /// the account level), the channel id GameData's user id (empty before login), the character
    /// id and class empty. Nothing comes back.
    static void SendGamebaseLevel();
};
