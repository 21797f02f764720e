#pragma once

// The frame callback registered with the media library's player: user is the QVideoPlayDlg that shows
// the pictures. Runs on the library's playback thread; 1 when the picture was taken, else 0.
unsigned VideoFrameLoop(void* user, void* frame);
