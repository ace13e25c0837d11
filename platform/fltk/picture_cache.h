// Pictures on FLTK: each picture is drawn once, in memory and in full colour (platform/cairo),
// and kept as an RGB image by bitmap id; the toolkit converts it to the screen when it draws it.
#pragma once

#include <FL/Fl_Image.H>

#include <memory>
#include <unordered_map>

class CPictureCache
{
public:
    // The picture with this bitmap id, rendered on first use; nullptr for an unknown id.
    Fl_RGB_Image* Get(int nBitmapId);
    void Clear() { m_images.clear(); }

private:
    std::unordered_map<int, std::unique_ptr<Fl_RGB_Image>> m_images;
};
