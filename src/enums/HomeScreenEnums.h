#pragma once

/// The popups the older home screen's panel is asked to show. Only Mail and NewCharacter open
/// something; the other kinds reset the panel's view and stop there.
enum class HomeUIPopup : int {
    None = 0,
    IdleChest = 2,
    Setting = 3,
    Mail = 4,
    NewCharacter = 5,
    ChestBoxBasic = 6,
    ChestBoxEpic = 7,
    Attendance = 8,
    Ranking = 9,
    RankingGamebase = 10,
    Mission = 11,
};

/// The popup the older home panel opens again once the received-character popup is dismissed.
enum class HidePopupNextUI : int {
    None = 0,
    MailPopup = 1,
};

/// Where the older home panel's advertisement balloon stands in its run.
enum class AdBallonShow : int {
    NotShow = 0,
    Showing = 1,
    AlreadyWatched = 2,
};

/// The centre panels of the older home screen's shell.
enum class CenterMenuType : int {
    None = 0,
    Shop = 1,
    Army = 2,
    Home = 3,
    Challenge = 4,
    Arena = 5,
};
