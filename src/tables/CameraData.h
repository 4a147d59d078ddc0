#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <vector>

/// The battle camera presets ("json/newCamera"), by idx; a repeated idx is a StaticTableError.
class CameraData {
public:
    /// One preset: position with the bounds of x and z, rotation in degrees, field of view with
    /// its bounds.
    class CameraTransform {
    public:
        int idx = 0;
        float posX = 0;
        float xMax = 0;
        float xMin = 0;
        float posY = 0;
        float posZ = 0;
        float zMax = 0;
        float zMin = 0;
        float angX = 0;
        float angY = 0;
        float angZ = 0;
        float fov = 0;
        float fMax = 0;
        float fMin = 0;
    };

    std::vector<CameraTransform> camera;

    /// The preset, or nullptr.
    const CameraTransform* GetCameraData(int preset) const;

private:
    LazyCache<std::map<int, const CameraTransform*>> CameraDataList;
};
ZUG_JSON_DECLARE(CameraData::CameraTransform)
ZUG_JSON_DECLARE(CameraData)
