#include "mmsystem.h"

#include "SoundPlayer.h"

BOOL PlaySound(LPCTSTR sound, HMODULE, DWORD flags)
{
    if (sound == nullptr || !(flags & SND_FILENAME) || !(flags & SND_ASYNC))
        return FALSE;
    return SoundPlayer::Instance().Play(sound, !(flags & SND_NODEFAULT));
}
