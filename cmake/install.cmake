# Installation and packaging of the toolset.
