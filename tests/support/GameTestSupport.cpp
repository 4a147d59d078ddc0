#include "support/GameTestSupport.h"

#include "foundation/GameBalance.h"

namespace testsupport {

void ClearStaticTables() {
    GameBalance::characterData.reset();
    GameBalance::gachaBoxData.reset();
    GameBalance::stageData.reset();
    GameBalance::dailystagedata.reset();
    GameBalance::stageRewardData.reset();
    GameBalance::itemData.reset();
    GameBalance::shopData.reset();
    GameBalance::unitskilldata.reset();
    GameBalance::skillbuffdata.reset();
    GameBalance::cameradata.reset();
    GameBalance::heroLevelData.reset();
    GameBalance::arenaData.reset();
    GameBalance::playerExpData.reset();
    GameBalance::profileItemData.reset();
    GameBalance::petData.reset();
    GameBalance::unithachadata.reset();
    GameBalance::expeditionData.reset();
    GameBalance::bossRewardData.reset();
    GameBalance::banwordData.reset();
    GameBalance::formationdata.reset();
}

}  // namespace testsupport
