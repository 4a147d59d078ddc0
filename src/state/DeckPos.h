#pragma once

/// A remembered placement of a unit in a deck of the legacy model: the deck and the anchor cell.
class DeckPos {
public:
    int deck = 0;
    int posX = 0;
    int posY = 0;
};
