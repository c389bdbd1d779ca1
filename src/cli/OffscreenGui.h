// The Qt application object the tool needs only to draw text or plots.
#pragma once

// Creates a QApplication on the offscreen platform on first use, so the
// tool draws pictures on machines with no display at all. A plain Run never
// calls it and starts without Qt's GUI machinery.
void EnsureOffscreenGui();
