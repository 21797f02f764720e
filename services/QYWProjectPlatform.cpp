/*
 * Passes manual checks and the automatic-check switch on to the one shared updater.
 */
#include "QYWProjectPlatform.h"

#include "QYWUpdater.h"

void QYWProjectPlatform::checkForUpdate()
{
    QYWUpdater::sharedUpdater()->checkForUpdates();
}

void QYWProjectPlatform::setAutoCheckUpdate(bool on)
{
    QYWUpdater::sharedUpdater()->setAutomaticallyChecksForUpdates(on);
}
