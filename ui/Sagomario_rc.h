#pragma once

/// Makes the program's resource script (its dialog templates, icon, strings and version
/// block) the module's resources; called once by the entry point before the application
/// starts.
void RegisterSagomarioResources();
