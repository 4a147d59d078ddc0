#pragma once

#include "platform/JsonRecord.h"
#include "state/HeroPiece.h"

#include <vector>

/// A list of hero pieces; no reply is read into it.
class HeroPieceData {
public:
    std::vector<HeroPiece> hero_crypto;
};
ZUG_JSON_DECLARE(HeroPieceData)
