#pragma once

#include "startup/mouse_cursor.h"

namespace quorvan {

// The system's pointer display counter, through user32's ShowCursor.
class Win32PointerDisplay final : public PointerDisplay {
 public:
  std::int32_t ShowCursor(std::int32_t show) override;
};

}  // namespace quorvan
