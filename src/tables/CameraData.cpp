/*
 * Gives out camera presets through a map from idx to row, built on the first lookup and reused
 * afterwards.
 */
#include "tables/CameraData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(CameraData::CameraTransform, idx, posX, xMax, xMin, posY, posZ, zMax, zMin, angX,
                angY, angZ, fov, fMax, fMin)
ZUG_JSON_DEFINE(CameraData, camera)

const CameraData::CameraTransform* CameraData::GetCameraData(int preset) const {
    // The map holds pointers into the camera vector, so the vector must not grow or be reordered
    // once built.
    const auto& index = CameraDataList.Get([this] {
        return static_table::IndexAdd<int>(
            camera, [](const CameraTransform& row) { return row.idx; }, "camera", "idx");
    });
    return static_table::Find(index, preset);
}
