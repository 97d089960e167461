#pragma once

#include <QByteArray>

namespace selvane::platform {

// From now on Qt's report that the connection to the display server broke ends the
// program at once with `line` on standard error and status 1. Qt reports it from
// whichever thread finds the connection gone, often from two at once: the line is
// written by the first and only once. Every other message goes on as before. A write
// to a connection whose other end has gone fails from now on instead of raising
// SIGPIPE, so that the line is written whichever side finds the connection gone first.
void InstallLostDisplayLine(QByteArray line);

}  // namespace selvane::platform
