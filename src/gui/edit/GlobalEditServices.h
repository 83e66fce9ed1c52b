#pragma once

#include "core/util/InstalledServices.h"

/**
    What a model's global-data window asks of the application layer above
    the GUI: the device transfers and the file commands of the global data of
    the open device environment. The application installs one implementation
    for as long as it runs; without one the window's buttons do nothing.

    Each answers true when the operation ran and succeeded; false (without a
    word) when the core object it needs is missing, and false after a failure
    the operation has already shown. Message thread only.
*/
class GlobalEditServices : public InstalledServices<GlobalEditServices>
{
public:
    virtual ~GlobalEditServices() = default;

    /** Receives the global data from the device, closing the progress dialog
        by itself after success. */
    virtual bool receiveGlobalData() = 0;

    /** Writes the global data to the device (after the write warning). */
    virtual bool writeGlobalData() = 0;

    /** Asks for a global-data file of the model and reads it. */
    virtual bool openGlobalData() = 0;

    /** Asks for a file name and writes the global data there. */
    virtual bool saveGlobalData() = 0;
};
