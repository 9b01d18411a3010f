/*
 * Collects damage rectangles through an XEventThread: one function sets up the extension, the
 * other stores each notification under the mutex. Areas and Clear first let pending events arrive,
 * then take the same mutex.
 */
#include "tests/e2e/harness/damage_recorder.h"

#include <X11/extensions/Xdamage.h>

#include <stdexcept>

namespace quorvan::e2e {

DamageRecorder::DamageRecorder(const std::string& displayName)
    : events_(
          displayName,
          [this](Display* display) {
            int errorBase = 0;
            if (!XDamageQueryExtension(display, &eventBase_, &errorBase)) {
              throw std::runtime_error("the display has no DAMAGE extension");
            }
            // DAMAGE expects a client to negotiate the version before its other requests.
            int major = 0;
            int minor = 0;
            XDamageQueryVersion(display, &major, &minor);
            // Lives as long as the connection, which the event thread owns.
            XDamageCreate(display, XDefaultRootWindow(display), XDamageReportRawRectangles);
          },
          [this](Display*, const XEvent& event) {
            // The server assigns extension event numbers, so the type is known only relative to
            // the base.
            if (event.type != eventBase_ + XDamageNotify) {
              return;
            }
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // Width and height become edges: 30 by 40 at (10, 20) is stored as {10, 20, 40, 60}.
            const XRectangle& r = notify.area;
            std::lock_guard lock(mutex_);
            areas_.push_back({{r.x, r.y, r.x + r.width, r.y + r.height},
                              notify.timestamp,
                              std::chrono::steady_clock::now()});
          }) {}

std::vector<DamagedArea> DamageRecorder::Areas() {
  // Done before locking, because the handler needs the mutex to store what is still coming in.
  events_.CatchUp();
  std::lock_guard lock(mutex_);
  return areas_;
}

void DamageRecorder::Clear() {
  events_.CatchUp();
  std::lock_guard lock(mutex_);
  areas_.clear();
}

}  // namespace quorvan::e2e
