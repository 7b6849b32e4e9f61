// Commands of the line and surface kernel reached from the Utilities menu.
#pragma once
